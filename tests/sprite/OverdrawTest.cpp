/*
 * Measures how many pixels a frame shades and checks that work hidden beneath an opaque full-view
 * layer is skipped. Sprites of known size are drawn through drawFrame, and the renderer's pixel
 * and quad counts are compared with areas worked out by hand. Camera state is shared between
 * tests, so the fixture resets the cameras after each one.
 */
#include "SpriteTestSupport.h"
#include "display/FlxSprite.h"
#include "render/ShadedPixels.h"

namespace flixel::test {
namespace {

class OverdrawTest : public SpriteTest {
protected:
    // The tests add a HUD or leave a finished fade on the main camera; the reset keeps these out
    // of the next test.
    void TearDown() override { FlxG::cameras.reset(); }

    static std::shared_ptr<FlxSprite> solid(double x, double y, int w, int h, uint32_t argb) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(w, h, argb);
        return s;
    }
    // 1.0 means the 1280 x 720 view, 921,600 pixels, was painted once over.
    static double screens() { return renderer().lastFrameShadedPixels / (1280.0 * 720.0); }
};

TEST_F(OverdrawTest, ShadedPixelsAreQuadAreasClippedToTheirCamera) {
    struct Case {
        const char* name;
        double x, y;
        int w, h;
        double angle;
        double pixels;
    };
    // Turning a square keeps its area, so the 45-degree case still counts 100 * 100. The
    // half-hidden case keeps 50 * 50.
    const Case cases[] = {
        {"inside", 100, 100, 100, 50, 0, 5000},
        {"half off the left", -50, 0, 100, 50, 0, 2500},
        {"off screen", 2000, 0, 100, 50, 0, 0},
        {"turned in view", 300, 300, 100, 100, 45, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = solid(c.x, c.y, c.w, c.h, 0xFF808080);
        s->angle = c.angle;
        drawFrame({s.get()});
        EXPECT_NEAR(renderer().lastFrameShadedPixels, c.pixels, 0.5);
    }

    // A 45-degree diamond of half-diagonal d centred on the corner of the view keeps a quarter.
    auto diamond = solid(-50, -50, 100, 100, 0xFF808080);
    // The square's centre is at (0, 0), so one quarter of its 10,000 pixels lies in view.
    diamond->angle = 45;
    drawFrame({diamond.get()});
    EXPECT_NEAR(renderer().lastFrameShadedPixels, 2500, 0.5);

    // The HUD's scissor clips its own quads.
    auto hud = std::make_shared<FlxCamera>(0, 0, 200, 100);
    // A transparent background adds no pixels of its own, and the false below keeps the HUD from
    // being a default target.
    hud->bgColor = 0;
    FlxG::cameras.add(hud, false);
    // The sprite spans 150 to 250 by 50 to 150, and the 200 x 100 camera leaves 50 x 50 of it.
    auto onHud = solid(150, 50, 100, 100, 0xFF808080);
    onHud->cameras = {hud};
    drawFrame({onHud.get()});
    EXPECT_NEAR(renderer().lastFrameShadedPixels, 50 * 50, 0.5);
}

TEST_F(OverdrawTest, AnOpaqueImageOverTheWholeViewHidesWhatWasDrawnBeneath) {
    auto under = solid(10, 10, 300, 300, 0xFFFF0000);
    // Both lower sprites lie wholly in view and do not overlap, so when they are drawn they add 2
    // * 90,000 pixels, about 0.195 of a screen.
    auto alsoUnder = solid(600, 200, 300, 300, 0xFF00FF00);
    struct Case {
        const char* name;
        // Alters the plain grey cover just before drawing. One property that lets the lower layers
        // show (alpha, see-through pixels, blend or a one-pixel gap) is enough to bring all 3
        // quads back.
        std::function<void(FlxSprite&)> setUp;
        uint64_t quads;
        double screens;
    };
    // The camera's background is black: a black cover adds nothing to its clear.
    const Case cases[] = {
        {"opaque grey cover", [](FlxSprite&) {}, 1, 1.0},
        {"black cover on the black clear", [](FlxSprite& s) { s.makeGraphic(1280, 720, 0xFF000000); }, 0, 0},
        {"cover tinted black", [](FlxSprite& s) { s.color = 0xFF000000; }, 0, 0},
        {"cover larger than the view", [](FlxSprite& s) { s.makeGraphic(2000, 1000, 0xFF808080); s.x = -300; }, 1, 1.0},
        {"translucent cover", [](FlxSprite& s) { s.alpha = 0.5; }, 3, 1.0 + 2 * 90000 / 921600.0},
        {"cover with see-through pixels", [](FlxSprite& s) { s.makeGraphic(1280, 720, 0x80808080); }, 3,
         1.0 + 2 * 90000 / 921600.0},
        {"added cover", [](FlxSprite& s) { s.blend = BlendMode::ADD; }, 3, 1.0 + 2 * 90000 / 921600.0},
        {"cover not quite over the view", [](FlxSprite& s) { s.x = 1; }, 3, 1279.0 / 1280 + 2 * 90000 / 921600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cover = solid(0, 0, 1280, 720, 0xFF808080);
        c.setUp(*cover);
        // The cover comes last, hence on top; the order of this list is the drawing order.
        drawFrame({under.get(), alsoUnder.get(), cover.get()});
        EXPECT_EQ(renderer().lastFrameQuads, c.quads);
        EXPECT_NEAR(screens(), c.screens, 1e-3);
    }

    // What comes after the cover still draws.
    auto cover = solid(0, 0, 1280, 720, 0xFF808080);
    // The first sprite is dropped, while the cover and the sprite above it remain: 2 quads.
    drawFrame({under.get(), cover.get(), alsoUnder.get()});
    EXPECT_EQ(renderer().lastFrameQuads, 2u);
}

TEST_F(OverdrawTest, AFinishedFadeHidesTheViewItCovers) {
    auto s = solid(0, 0, 640, 360, 0xFF808080);
    FlxG::camera->fade(FlxColor::BLACK, 0.1);
    FlxG::camera->update(0.05);
    drawFrame({s.get()});
    // Half way: the sprite and the fade over the whole view.
    EXPECT_EQ(renderer().lastFrameQuads, 2u);
    // 0.05 + 0.2 s passes the 0.1 s fade, which is then held at full strength. The sprite beneath
    // is skipped and the fade quad alone paints the view once.
    FlxG::camera->update(0.2);
    drawFrame({s.get()});
    EXPECT_EQ(renderer().lastFrameQuads, 1u);
    EXPECT_NEAR(screens(), 1.0, 1e-6);
}

} // namespace
} // namespace flixel::test
