/*
 * Draws sprites and text through the real OpenGL renderer in an offscreen window, reads the frame
 * back and compares pixels. Both tests take the same path: open the window, init the renderer,
 * install a platform and frame info, draw between cameras.lock() and cameras.render(), then end
 * the frame and read it. The cameras, the bitmap cache and the platform pointer are global FlxG
 * state, so both tests reset them at the end, before the renderer is destroyed. A machine that
 * cannot give a usable GL context skips the tests instead of failing them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "assets/BitmapFrontEnd.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"
#include "display/FlxFramesCollection.h"
#include "display/FlxSprite.h"
#include "render/FlxGraphicsShader.h"
#include "render/GLRenderer.h"
#include "text/FlxText.h"

#include "support/GraphicsSetup.h"
#include "support/OffscreenGL.h"

namespace flixel::test {
namespace {

// With these sizes BAR is (400 - 320) / 2 = 40. The heights match, so there are bars at the left
// and right but none above or below.
constexpr int WINDOW_W = 400;
constexpr int WINDOW_H = 240;
constexpr int GAME_W = 320;
constexpr int GAME_H = 240;
// The game area is letterboxed into the wider window.
constexpr int BAR = (WINDOW_W - GAME_W) / 2;
constexpr uint32_t BAR_COLOR = 0xFF303030;

struct Rgb {
    int r, g, b;
};

// Reads one pixel of a row-major 0xAARRGGBB buffer and drops its alpha. x must be below w and y
// inside the buffer: with w = 400, (5, 100) is index 100 * 400 + 5 = 40005.
Rgb at(const std::vector<uint32_t>& argb, int w, int x, int y) {
    uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// Takes game coordinates and adds BAR to x, so expectations use the same units as sprite
// positions: game (5, 100) is window pixel (45, 100). The tolerance of 3 per channel absorbs
// blending and rounding differences between GL drivers.
void expectColor(const std::vector<uint32_t>& argb, int w, int gameX, int gameY, Rgb want, const char* what) {
    Rgb got = at(argb, w, gameX + BAR, gameY);
    SCOPED_TRACE(std::string(what) + " at game (" + std::to_string(gameX) + ", " + std::to_string(gameY) + ")");
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
}

std::shared_ptr<FlxSprite> solid(double x, double y, int w, int h, uint32_t color) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h, color, true);
    return s;
}

TEST(RenderScreenshot, SpriteSceneThroughOpenGL) {
    support::OffscreenGLWindow gl("render test", WINDOW_W, WINDOW_H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    int drawW = 0, drawH = 0;
    // The drawable can be larger than the window on a scaled display. The sample points below
    // assume one pixel per window unit, so any other size ends the test here.
    SDL_GL_GetDrawableSize(gl.window, &drawW, &drawH);
    ASSERT_EQ(drawW, WINDOW_W);
    ASSERT_EQ(drawH, WINDOW_H);

    // Held by pointer so that it can be destroyed by hand at the end of the test, while gl still
    // exists.
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform platform(*renderer, WINDOW_W, WINDOW_H);
    platform.drawing = true;
    // The viewport has the game's own size and is only shifted right by BAR, so one game pixel is
    // one window pixel and the 40 columns at each side keep clearColor.
    FrameInfo info;
    info.windowWidth = WINDOW_W;
    info.windowHeight = WINDOW_H;
    info.gameWidth = GAME_W;
    info.gameHeight = GAME_H;
    info.viewportX = BAR;
    info.viewportY = 0;
    info.viewportWidth = GAME_W;
    info.viewportHeight = GAME_H;
    info.clearColor = BAR_COLOR;
    support::setUpGraphics(platform, info);

    // These live outside the block below because the screenshot is written after the scene has
    // been released.
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool textShown = false;
    {
        // The vector and the local pointers hold the sprites until the block ends, so the sprites
        // are gone before the bitmap cache is cleared.
        std::vector<std::shared_ptr<FlxSprite>> scene;
        // Tint: white multiplied by red.
        auto tinted = solid(10, 10, 40, 40, 0xFFFFFFFF);
        tinted->color = 0xFFFF0000;
        scene.push_back(tinted);
        // Alpha: half white over the black background.
        auto faded = solid(60, 10, 40, 40, 0xFFFFFFFF);
        // White at half alpha over black gives 255 * 0.5 = 127.5 per channel, checked below as
        // 128.
        faded->alpha = 0.5;
        scene.push_back(faded);
        // Flip: green left half, blue right half, mirrored.
        auto halves = std::make_shared<BitmapData>(40, 40, true, 0xFF0000FF);
        // Only columns 0 to 19 turn green; the rest keep the constructor's blue. Mirrored, game x
        // 115 is column 5 and shows source column 34, which is blue, while x 145 is column 35 and
        // shows column 4, which is green.
        halves->fillRect(FlxRect(0, 0, 20, 40), 0xFF00FF00);
        auto flipped = std::make_shared<FlxSprite>(110, 10);
        flipped->loadGraphic(halves);
        flipped->flipX = true;
        scene.push_back(flipped);
        // Rotation: a 40 x 10 bar turned upright about its centre.
        auto bar = solid(160, 25, 40, 10, 0xFFFFFFFF);
        // The centre is (180, 30), so the upright bar covers x 175 to 185 and y 10 to 50. The
        // sample at (180, 14) is lit only if it turned, and (166, 30) would be white if it had
        // not.
        bar->angle = 90;
        scene.push_back(bar);
        // Clip: only the top half of a yellow square.
        auto clipped = solid(210, 10, 40, 40, 0xFFFFFF00);
        // The rectangle is relative to the sprite: rows 10 to 30 of the screen stay, so y 15 is
        // yellow and y 45 shows the background.
        clipped->clipRect = FlxRect(0, 0, 40, 20);
        scene.push_back(clipped);
        // A rotated atlas frame: stored as 40 x 20 turned clockwise, shown 20 x 40. The shown
        // top-left corner is the stored region's top-right: paint it red.
        auto sheet = std::make_shared<BitmapData>(64, 64, true, 0xFFFFFFFF);
        sheet->fillRect(FlxRect(30, 0, 10, 10), 0xFFFF0000);
        auto frames = std::make_shared<FlxFramesCollection>(FlxG::bitmap.add(sheet, "rotated-sheet"),
                                                            FlxFrameCollectionType::ATLAS);
        FlxFrame f;
        f.name = "turned0000";
        // frame is the region as stored in the sheet, 40 x 20, while sourceSize is the size as
        // shown, 20 x 40. On screen it covers x 270 to 290 and y 10 to 50, with the red square in
        // its first ten columns and rows.
        f.frame = FlxRect(0, 0, 40, 20);
        f.rotated = true;
        f.sourceSize = FlxPoint(20, 40);
        frames->addFrame(f);
        auto turned = std::make_shared<FlxSprite>(270, 10);
        turned->setFrames(frames);
        scene.push_back(turned);

        // A shader with an unset uniform (reads 0: no red), and a broken one (drawn plainly).
        auto shaded = solid(10, 70, 40, 40, 0xFFFFFFFF);
        // GL sets uniforms to 0 when a program is linked, so white comes out as (0, 255, 255). Red
        // in the result would mean that the uniform held some other value or that the shader was
        // not used.
        auto mix = std::make_shared<FlxGraphicsShader>(
            "#pragma header\nuniform float uRed;\nvoid main() {\n    vec4 c = texture2D(bitmap, openfl_TextureCoordv);\n"
            "    gl_FragColor = vec4(uRed, c.g, c.b, c.a);\n}\n");
        shaded->shader = mix;
        scene.push_back(shaded);
        auto broken = solid(60, 70, 40, 40, 0xFFFFFFFF);
        broken->shader = std::make_shared<FlxGraphicsShader>("#pragma header\nvoid main() { this is not glsl }\n");
        scene.push_back(broken);

        // A HUD camera over the lower-left quarter: what lies outside it is cut.
        auto hud = std::make_shared<FlxCamera>(0, 120, 160, 120);
        hud->bgColor = FlxColor::TRANSPARENT;
        FlxG::cameras.add(hud, false);
        auto wide = solid(0, 20, 200, 40, 0xFFFF00FF);
        // Naming the HUD alone keeps the sprite off the game camera, which would otherwise paint
        // the part beyond x 160 as well.
        wide->cameras = {hud};
        scene.push_back(wide);
        // The game camera scrolls: everything above is fixed to the screen (scroll factor 0);
        // one sprite moves with the world and lands at (210, 200).
        FlxG::camera->scroll.set(1000, 1000);
        // This runs before the next sprite is added, so that one keeps its default scroll factor
        // and moves with the world: 1210 - 1000 = 210 and 1200 - 1000 = 200.
        for (auto& s : scene) s->scrollFactor.set(0, 0);
        auto scrolled = solid(1210, 1200, 20, 20, 0xFF00FFFF);
        scene.push_back(scrolled);
        // The same world position with scroll factor 0 stays at x 1210, far off the 320 wide
        // screen. Were the factor ignored, this red square would be drawn over the cyan one and
        // fail the check at (220, 210).
        auto fixedUnderScroll = solid(1210, 1200, 20, 20, 0xFFFF0000);
        fixedUnderScroll->scrollFactor.set(0, 0);
        scene.push_back(fixedUnderScroll);

        std::shared_ptr<FlxText> text = std::make_shared<FlxText>(170, 70, 0, "Hi", 24);
        text->scrollFactor.set(0, 0);
        scene.push_back(text);

        FlxG::cameras.lock();
        for (auto& s : scene) s->draw();
        FlxG::cameras.render(*renderer);
        renderer->endFrame();
        // The size checks are ASSERTs because at() computes its index from w and would leave a
        // smaller buffer.
        ASSERT_TRUE(renderer->readPixels(pixels, w, h));
        ASSERT_EQ(w, WINDOW_W);
        ASSERT_EQ(h, WINDOW_H);

        // Bars outside the game area; the game camera's black inside it.
        Rgb barPixel = at(pixels, w, 5, 100);
        EXPECT_NEAR(barPixel.r, 0x30, 2);
        expectColor(pixels, w, 5, 100, {0, 0, 0}, "background");
        expectColor(pixels, w, 30, 30, {255, 0, 0}, "tint");
        expectColor(pixels, w, 80, 30, {128, 128, 128}, "alpha");
        expectColor(pixels, w, 115, 30, {0, 0, 255}, "flipped left");
        expectColor(pixels, w, 145, 30, {0, 255, 0}, "flipped right");
        expectColor(pixels, w, 180, 14, {255, 255, 255}, "turned bar top");
        expectColor(pixels, w, 166, 30, {0, 0, 0}, "beside the turned bar");
        expectColor(pixels, w, 230, 15, {255, 255, 0}, "clip kept");
        expectColor(pixels, w, 230, 45, {0, 0, 0}, "clip cut");
        expectColor(pixels, w, 273, 13, {255, 0, 0}, "rotated frame top-left");
        expectColor(pixels, w, 287, 45, {255, 255, 255}, "rotated frame rest");
        expectColor(pixels, w, 30, 90, {0, 255, 255}, "unset uniform");
        expectColor(pixels, w, 80, 90, {255, 255, 255}, "broken shader fallback");
        expectColor(pixels, w, 150, 160, {255, 0, 255}, "inside the HUD");
        expectColor(pixels, w, 170, 160, {0, 0, 0}, "cut at the HUD edge");
        expectColor(pixels, w, 220, 210, {0, 255, 255}, "scrolled with the world");

        // The text: some lit pixels inside its box, none outside.
        int lit = 0;
        for (int y = 70; y < 70 + static_cast<int>(text->height); ++y)
            for (int x = 170; x < 170 + static_cast<int>(text->width); ++x)
                if (at(pixels, w, x + BAR, y).g > 128) ++lit;
        // The glyph shapes depend on the font and its rasterizing, so the check counts bright
        // pixels instead of comparing single ones.
        textShown = lit > 20;
        EXPECT_TRUE(textShown) << "the text drew " << lit << " lit pixels";

        FlxG::cameras.remove(hud);
    }

    // A failed EXPECT does not end a test, so the image is written for wrong colours too; a failed
    // ASSERT above returns before this.
    support::writeScreenshot("render_screenshot", pixels, w, h);

    // Textures die before the renderer, and the renderer before its context.
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    // The platform is a local of this test, so the global pointer must be cleared before it goes
    // out of scope.
    FlxG::platform = nullptr;
    renderer.reset();
}

// A text that kept a larger bitmap from an earlier, longer line shows on screen as a new text
// with the same line: exactly when plain or scaled with smoothing (the edge is sampled).
TEST(RenderScreenshot, ReusedTextBitmapShowsTheSamePixels) {
    support::OffscreenGLWindow gl("text reuse", GAME_W, GAME_H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform platform(*renderer, GAME_W, GAME_H);
    platform.drawing = true;
    FrameInfo info;
    info.windowWidth = info.gameWidth = info.viewportWidth = GAME_W;
    info.windowHeight = info.gameHeight = info.viewportHeight = GAME_H;
    support::setUpGraphics(platform, info);

    // `before` is the longer line that makes the bitmap grow, `shown` is the line that gets
    // compared, and scale and angle decide whether the edges of the glyphs are resampled.
    struct Case {
        const char* shown;
        const char* before;
        double scale;
        double angle;
    };
    const Case cases[] = {
        {"12.5ms", "-0123456789.ms", 1, 0},
        {"Score:350 | Misses:0", "Score:9999999 | Misses:9999\nsecond line", 1, 0},
        {"7ms", "-0123456789.ms", 2.5, 0},
        {"Misses:3", "Misses:3000000", 1.3, 17},
    };
    // ASSERT_TRUE needs a function that returns void, so the pixels come back through `out`.
    auto frame = [&](FlxText& text, std::vector<uint32_t>& out) {
        FlxG::cameras.lock();
        text.draw();
        FlxG::cameras.render(*renderer);
        renderer->endFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(out, w, h));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto style = [&](FlxText& t) {
            t.setFormat("VCR OSD Mono", 16, 0xFF40E0D0, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                        FlxColor::BLACK);
            t.scale.set(c.scale, c.scale);
            t.angle = c.angle;
            t.antialiasing = true;
            t.scrollFactor.set(0, 0);
        };
        FlxText fresh(60.3, 90.6, 0, "");
        style(fresh);
        fresh.setText(c.shown);
        FlxText reused(60.3, 90.6, 0, "");
        style(reused);
        reused.setText(c.before);
        // Renders the longer line before the text changes, so that there is a larger bitmap for
        // the shorter line to keep.
        reused.drawFrame();
        reused.setText(c.shown);
        // Guards the premise of the test: with a bitmap no wider than the text there would be no
        // spare area, and the comparison would prove nothing.
        ASSERT_GT(reused.pixels()->width(), static_cast<int>(reused.width));
        EXPECT_EQ(reused.width, fresh.width);
        EXPECT_EQ(reused.height, fresh.height);
        // Scaling and turning happen about the origin. An origin taken from the larger bitmap
        // instead of the visible text would shift the last two cases.
        EXPECT_EQ(reused.origin, fresh.origin);
        std::vector<uint32_t> want, got;
        frame(fresh, want);
        frame(reused, got);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0, worst = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i] == want[i]) continue;
            ++differing;
            // Goes through the four 8-bit channels, alpha included, and keeps the largest gap:
            // 0xFF40E0D0 against 0xFF41E0D0 gives 1.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((got[i] >> shift) & 0xFF) -
                                                 static_cast<int>((want[i] >> shift) & 0xFF)));
        }
        // Upright, every pixel is the same; turned and smoothed, the texture coordinates of a
        // larger texture may round one level apart.
        if (c.angle == 0) {
            EXPECT_EQ(differing, 0) << "largest channel difference " << worst;
        }
        EXPECT_LE(worst, 1);
    }
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    FlxG::platform = nullptr;
    renderer.reset();
}

} // namespace
} // namespace flixel::test
