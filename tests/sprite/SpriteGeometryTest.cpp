/*
 * Checks where a sprite's corners land on screen and which part of the texture they show. Most
 * tests set up a sprite, draw it alone and reduce its four recorded vertices to a bounding box,
 * with the expected numbers worked out from frame size, scale, origin, offset and camera. Others
 * check the hitbox, midpoint and property rules without drawing. Corner 0 is the shown top-left
 * and corner 2 the shown bottom-right of an unflipped, unturned sprite.
 */
#include <algorithm>
#include <cmath>

#include "SpriteTestSupport.h"
#include "display/FlxSprite.h"

namespace flixel::test {
namespace {

struct Box {
    double left, top, right, bottom;
};

// Reads exactly four vertices, so v must not be null. Taking the least and greatest of all corners
// keeps the box right when a flip or turn changes which corner is leftmost.
Box boxOf(const Vertex* v) {
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::min<double>(b.left, v[i].x);
        b.right = std::max<double>(b.right, v[i].x);
        b.top = std::min<double>(b.top, v[i].y);
        b.bottom = std::max<double>(b.bottom, v[i].y);
    }
    return b;
}

class SpriteGeometry : public SpriteTest {
protected:
    // The single quad drawn for the sprite this frame.
    const Vertex* drawOne(FlxSprite& s) {
        drawFrame({&s});
        EXPECT_EQ(renderer().lastFrameQuads, 1u);
        // The pointer leads into the renderer's own vertex list, so it should be read before the
        // next frame is drawn. It is null when nothing was recorded.
        return renderer().vertices().empty() ? nullptr : renderer().vertices().data();
    }
};

struct SizeCase {
    const char* name;
    double scaleX, scaleY;     // set before the call
    // A size below 1 counts as not given: that axis follows the other one's scale, and if both are
    // below 1 the scale is left alone.
    double sizeW, sizeH;       // setGraphicSize arguments
    double wantScaleX, wantScaleY;
};

TEST_F(SpriteGeometry, SetGraphicSizeScalesOnlyAndUpdateHitboxRecentres) {
    const SizeCase cases[] = {
        {"width only follows by aspect", 1, 1, 200, 0, 2, 2},
        {"height only follows by aspect", 1, 1, 0, 25, 0.5, 0.5},
        {"both axes", 1, 1, 50, 100, 0.5, 2},
        {"below 1 on one axis follows the other", 1, 1, 300, 0.5, 3, 3},
        {"below 1 on both does nothing", 1.5, 1.5, 0.5, 0, 1.5, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlxSprite s(10, 20);
        s.makeGraphic(100, 50);
        s.scale.set(c.scaleX, c.scaleY);
        // The scale is the wanted size over the frame size: 200 / 100 gives 2 and 25 / 50 gives
        // 0.5. In the last case the earlier 1.5 stays.
        s.setGraphicSize(c.sizeW, c.sizeH);
        EXPECT_DOUBLE_EQ(s.scale.x, c.wantScaleX);
        EXPECT_DOUBLE_EQ(s.scale.y, c.wantScaleY);
        // The hitbox never follows on its own.
        EXPECT_DOUBLE_EQ(s.width, 100);
        EXPECT_DOUBLE_EQ(s.height, 50);

        // updateHitbox takes the scaled size and sets the offset to minus half the growth. At
        // scale 2 the width becomes 200 and offset.x -50. The origin stays in unscaled frame
        // pixels, at (50, 25).
        s.updateHitbox();
        const double w = 100 * std::abs(c.wantScaleX), h = 50 * std::abs(c.wantScaleY);
        EXPECT_DOUBLE_EQ(s.width, w);
        EXPECT_DOUBLE_EQ(s.height, h);
        EXPECT_DOUBLE_EQ(s.offset.x, -0.5 * (w - 100));
        EXPECT_DOUBLE_EQ(s.offset.y, -0.5 * (h - 50));
        EXPECT_DOUBLE_EQ(s.origin.x, 50);
        EXPECT_DOUBLE_EQ(s.origin.y, 25);
    }
}

TEST_F(SpriteGeometry, HitboxUsesAbsoluteScaleAndCenterOffsetsCentresTheFrame) {
    FlxSprite s;
    s.makeGraphic(40, 20);
    // The negative scale would give a width of -80; its absolute value is used instead.
    s.scale.set(-2, 1);
    s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.width, 80);
    s.width = 10;
    s.height = 10;
    // The offset is half the difference between the unscaled frame and the hitbox: (40 - 10) / 2 =
    // 15 and (20 - 10) / 2 = 5. The scale of -2 has no part in it.
    s.centerOffsets();
    EXPECT_DOUBLE_EQ(s.offset.x, 15);
    EXPECT_DOUBLE_EQ(s.offset.y, 5);
    // Passing true also adds the offset to the position, which moves it from (0, 0) to (15, 5).
    s.centerOffsets(true);
    EXPECT_DOUBLE_EQ(s.x, 15);
    EXPECT_DOUBLE_EQ(s.y, 5);
}

TEST_F(SpriteGeometry, NewFramesTakeTheFrameSizeAndCentreTheOrigin) {
    FlxSprite s;
    // The stored region is 30 x 40, but the untrimmed size of 36 x 48 is what sets the hitbox and
    // the origin.
    s.setFrames(oneFrame(graphic(64, 64), {0, 0, 30, 40}, {2, 3}, {36, 48}));
    EXPECT_EQ(s.frameWidth(), 36);
    EXPECT_EQ(s.frameHeight(), 48);
    EXPECT_DOUBLE_EQ(s.width, 36);
    EXPECT_DOUBLE_EQ(s.height, 48);
    EXPECT_DOUBLE_EQ(s.origin.x, 18);
    EXPECT_DOUBLE_EQ(s.origin.y, 24);
    ASSERT_NE(s.frame(), nullptr);
    EXPECT_EQ(s.frame()->name, "f0000");
}

TEST_F(SpriteGeometry, GraphicMidpointIsTheDrawnCentre) {
    FlxSprite s(10, 20);
    s.makeGraphic(100, 50);
    EXPECT_EQ(s.getGraphicMidpoint(), FlxPoint(60, 45));

    // Scaled about the centred origin with the hitbox updated: still the hitbox centre.
    s.scale.set(2, 2);
    s.updateHitbox();
    // Both are (110, 70): the hitbox is now 200 x 100 at (10, 20), and its offset of (-50, -25)
    // makes up for the growth about the origin.
    EXPECT_EQ(s.getGraphicMidpoint(), s.getMidpoint());

    // Turned a quarter about the top-left corner: the centre swings round it.
    FlxSprite t(10, 20);
    t.makeGraphic(100, 50);
    t.origin.set(0, 0);
    t.angle = 90;
    // The centre lies (50, 25) from the corner. With y pointing down, a quarter turn takes that to
    // (-25, 50).
    FlxPoint m = t.getGraphicMidpoint();
    EXPECT_NEAR(m.x, 10 - 25, 1e-9);
    EXPECT_NEAR(m.y, 20 + 50, 1e-9);
}

TEST_F(SpriteGeometry, TrimmedFrameDrawsAtItsOffsetInsideTheUntrimmedFrame) {
    FlxSprite s(100, 100);
    s.setFrames(oneFrame(graphic(128, 128), {10, 20, 30, 40}, {5, 7}, {50, 60}));
    const Vertex* v = drawOne(s);
    ASSERT_NE(v, nullptr);
    // The 30 x 40 region sits at (5, 7) inside the 50 x 60 frame, so it covers 105 to 135 by 107
    // to 147.
    Box b = boxOf(v);
    EXPECT_FLOAT_EQ(b.left, 105);
    EXPECT_FLOAT_EQ(b.top, 107);
    EXPECT_FLOAT_EQ(b.right, 135);
    EXPECT_FLOAT_EQ(b.bottom, 147);
    EXPECT_FLOAT_EQ(v[0].u, 10 / 128.f);
    EXPECT_FLOAT_EQ(v[0].v, 20 / 128.f);
    EXPECT_FLOAT_EQ(v[2].u, 40 / 128.f);
    EXPECT_FLOAT_EQ(v[2].v, 60 / 128.f);

    // Mirrored about the untrimmed frame: the 5 px left margin becomes a 15 px one on the right.
    s.flipX = true;
    b = boxOf(drawOne(s));
    EXPECT_FLOAT_EQ(b.left, 100 + (50 - 35));
    EXPECT_FLOAT_EQ(b.right, 100 + (50 - 5));
    s.flipX = false;
    s.flipY = true;
    // The 7-pixel top margin becomes 60 - 47 = 13 at the top, so the box runs from 113 to 153.
    b = boxOf(drawOne(s));
    EXPECT_FLOAT_EQ(b.top, 100 + (60 - 47));
    EXPECT_FLOAT_EQ(b.bottom, 100 + (60 - 7));
}

TEST_F(SpriteGeometry, RotatedFrameMapsItsCornersTurned) {
    // Stored turned clockwise: a 30 wide, 40 high image kept as a 40 x 30 region.
    FlxSprite s(0, 0);
    s.setFrames(oneFrame(graphic(128, 128), {10, 20, 40, 30}, {0, 0}, {30, 40}, true));
    const Vertex* v = drawOne(s);
    ASSERT_NE(v, nullptr);
    Box b = boxOf(v);
    // The shown size is the upright 30 x 40, not the 40 x 30 of the stored region.
    EXPECT_FLOAT_EQ(b.right - b.left, 30);
    EXPECT_FLOAT_EQ(b.bottom - b.top, 40);
    // Shown top-left is the region's top-right; shown bottom-right is its bottom-left.
    EXPECT_FLOAT_EQ(v[0].u, 50 / 128.f);
    EXPECT_FLOAT_EQ(v[0].v, 20 / 128.f);
    EXPECT_FLOAT_EQ(v[2].u, 10 / 128.f);
    EXPECT_FLOAT_EQ(v[2].v, 50 / 128.f);
}

TEST_F(SpriteGeometry, ClipRectCutsInUnscaledFrameCoordinates) {
    FlxSprite s(100, 100);
    s.makeGraphic(100, 50);
    s.scale.set(2, 2);  // origin is centred: the frame spans 50..250 x 75..175
    // Rows 10 to 30 of the frame are kept. At scale 2 from the frame top at 75 they cover 95 to
    // 135, and the texture coordinates shrink by the same cut, so the picture is cropped and not
    // squeezed.
    s.clipRect = FlxRect(0, 10, 100, 20);
    const Vertex* v = drawOne(s);
    ASSERT_NE(v, nullptr);
    Box b = boxOf(v);
    EXPECT_FLOAT_EQ(b.left, 50);
    EXPECT_FLOAT_EQ(b.right, 250);
    EXPECT_FLOAT_EQ(b.top, 75 + 2 * 10);
    EXPECT_FLOAT_EQ(b.bottom, 75 + 2 * 30);
    EXPECT_FLOAT_EQ(v[0].v, 10 / 50.f);
    EXPECT_FLOAT_EQ(v[2].v, 30 / 50.f);

    // A clip that misses the frame draws nothing; a new rectangle replaces the old one.
    s.clipRect = FlxRect(0, 60, 100, 20);
    drawFrame({&s});
    EXPECT_EQ(renderer().lastFrameQuads, 0u);
    s.clipRect = FlxRect(0, 0, 50, 50);
    // 50 unscaled columns at scale 2 come out 100 pixels wide.
    b = boxOf(drawOne(s));
    EXPECT_FLOAT_EQ(b.right - b.left, 100);
}

TEST_F(SpriteGeometry, ClipRectOnATrimmedFrameKeepsTheOffset) {
    FlxSprite s(0, 0);
    s.setFrames(oneFrame(graphic(64, 64), {0, 0, 20, 20}, {10, 10}, {40, 40}));
    s.clipRect = FlxRect(0, 0, 40, 15);  // keeps rows 10..15 of the untrimmed frame
    Box b = boxOf(drawOne(s));
    // The region fills rows 10 to 30, so its top stays at 10 and 5 of its own rows survive. The
    // lower texture edge is therefore 5 of 64.
    EXPECT_FLOAT_EQ(b.top, 10);
    EXPECT_FLOAT_EQ(b.bottom, 15);
    EXPECT_FLOAT_EQ(renderer().vertices()[2].v, 5 / 64.f);
}

TEST_F(SpriteGeometry, ScrollFactorAndZoomAsTheCameraApplies) {
    // The position puts the sprite's centre at (640, 360), the middle of the view, which the zoom
    // step below relies on.
    FlxSprite s(590, 335);
    s.makeGraphic(100, 50);
    FlxG::camera->scroll.set(100, 40);
    Box b = boxOf(drawOne(s));
    EXPECT_FLOAT_EQ(b.left, 490);
    EXPECT_FLOAT_EQ(b.top, 295);

    // Fixed to the screen: the scroll does not move it.
    s.scrollFactor.set(0, 0);
    b = boxOf(drawOne(s));
    EXPECT_FLOAT_EQ(b.left, 590);
    EXPECT_FLOAT_EQ(b.top, 335);

    // Zoom 2 scales about the camera centre (640, 360): the centred sprite doubles in place.
    FlxG::camera->zoom = 2;
    b = boxOf(drawOne(s));
    // Twice 100 x 50 about (640, 360) reaches 100 pixels to each side and 50 up and down.
    EXPECT_FLOAT_EQ(b.left, 540);
    EXPECT_FLOAT_EQ(b.right, 740);
    EXPECT_FLOAT_EQ(b.top, 310);
    EXPECT_FLOAT_EQ(b.bottom, 410);
}

TEST_F(SpriteGeometry, AngleTurnsAboutTheOrigin) {
    FlxSprite s(0, 0);
    s.makeGraphic(100, 50);
    s.angle = 90;  // about the centre (50, 25): becomes 50 wide and 100 high
    Box b = boxOf(drawOne(s));
    // A tolerance is used because the sine and cosine of the turn are not exact in floating point.
    EXPECT_NEAR(b.left, 25, 1e-4);
    EXPECT_NEAR(b.right, 75, 1e-4);
    EXPECT_NEAR(b.top, -25, 1e-4);
    EXPECT_NEAR(b.bottom, 75, 1e-4);
}

TEST_F(SpriteGeometry, NothingIsDrawnWhenHiddenTransparentOffScreenOrFrameless) {
    FlxSprite frameless(0, 0);
    // A sprite without frames has to take these calls without failing: it has no current frame,
    // its size is 0 and its midpoint is its position.
    frameless.animation.play("idle");
    frameless.update(0.1);
    EXPECT_EQ(frameless.frame(), nullptr);
    EXPECT_EQ(frameless.frameWidth(), 0);
    frameless.setGraphicSize(100);
    frameless.updateHitbox();
    EXPECT_EQ(frameless.getGraphicMidpoint(), FlxPoint(0, 0));

    FlxSprite transparent(0, 0);
    transparent.makeGraphic(10, 10);
    transparent.alpha = 0;
    FlxSprite hidden(0, 0);
    hidden.makeGraphic(10, 10);
    hidden.visible = false;
    FlxSprite away(5000, 0);
    away.makeGraphic(10, 10);
    drawFrame({&frameless, &transparent, &hidden, &away});
    EXPECT_EQ(renderer().lastFrameQuads, 0u);
    EXPECT_FALSE(away.isOnScreen());
    // From 1275 the 10-pixel sprite reaches 5 pixels into the 1280-wide view, and a partial
    // overlap counts as on screen.
    away.x = 1275;
    EXPECT_TRUE(away.isOnScreen());
}

TEST_F(SpriteGeometry, AlphaIsClampedAndTintMultipliesVertexColour) {
    FlxSprite s;
    s.alpha = 1.5;
    EXPECT_DOUBLE_EQ(s.alpha, 1);
    // Compound assignment is clamped too: 1 - 3 would be -2 and becomes 0.
    s.alpha -= 3;
    EXPECT_DOUBLE_EQ(s.alpha, 0);
    EXPECT_TRUE(s.setProperty("alpha", 0.5));
    s.makeGraphic(10, 10);
    s.color = 0xFF336699;
    const Vertex* v = drawOne(s);
    ASSERT_NE(v, nullptr);
    // The tint and alpha travel in the vertex colour. 0.5 * 255 is 127.5, which is rounded up to
    // 128.
    EXPECT_EQ(v[0].color, packVertexColor(0x33, 0x66, 0x99, 128));
}

TEST_F(SpriteGeometry, PropertiesByName) {
    FlxSprite s;
    const char* names[] = {"alpha", "scale.x", "scale.y", "offset.x", "offset.y", "x", "y", "angle"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        // 0.25 lies inside the range that alpha is clamped to, so one value serves all eight
        // names.
        EXPECT_TRUE(s.setProperty(n, 0.25));
        // Starting from -1 exposes a getter that reports success without writing a value.
        double out = -1;
        EXPECT_TRUE(s.getProperty(n, out));
        EXPECT_DOUBLE_EQ(out, 0.25);
    }
    double out;
    EXPECT_FALSE(s.getProperty("nope", out));
}

} // namespace
} // namespace flixel::test
