/*
 * Binds bars to local variables through a lambda and checks the percentage, the clamped value and
 * the quads drawn. The bar picks up a changed variable at update(), so each test changes it,
 * updates, and then reads or draws.
 */
#include "SpriteTestSupport.h"
#include "display/FlxBar.h"

namespace flixel::test {
namespace {

using FlxBarTest = SpriteTest;

TEST_F(FlxBarTest, ReadsTheBoundValueEveryUpdate) {
    double health = 1;
    FlxBar bar(10, 20, FlxBarFillDirection::RIGHT_TO_LEFT, 600, 10, [&] { return health; }, 0, 2);
    bar.createFilledBar(0xFFFF0000, 0xFF66FF33);
    EXPECT_DOUBLE_EQ(bar.percent(), 50);
    health = 1.5;
    bar.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(bar.percent(), 75);
    // 5 lies above the range 0 to 2, so it is clamped to 2 and 100 %; the bar's own width is
    // untouched.
    health = 5;
    bar.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(bar.percent(), 100);
    EXPECT_DOUBLE_EQ(bar.value(), 2);
    EXPECT_DOUBLE_EQ(bar.width, 600);
}

TEST_F(FlxBarTest, FillsFromTheStartSideInWholeDivisions) {
    double v = 0.5;
    FlxBar bar(0, 0, FlxBarFillDirection::RIGHT_TO_LEFT, 100, 10, [&] { return v; }, 0, 2);
    bar.createFilledBar(0xFFFF0000, 0xFF00FF00);
    bar.update(0);
    drawFrame({&bar});
    // The empty bar, then the filled quarter on the right.
    ASSERT_EQ(renderer().lastFrameQuads, 2u);
    // Each quad has four vertices, so index 4 is the first corner of the filled part. 0.5 of 2 is
    // 25 %, or 25 of 100 pixels counted from the right: 75 to 100.
    const Vertex* fill = &renderer().vertices()[4];
    EXPECT_FLOAT_EQ(fill[0].x, 75);
    EXPECT_FLOAT_EQ(fill[1].x, 100);

    bar.numDivisions = 10;
    v = 0.39;  // 19.5 %: one whole tenth
    bar.update(0);
    drawFrame({&bar});
    fill = &renderer().vertices()[4];
    EXPECT_FLOAT_EQ(fill[0].x, 90);
}

TEST_F(FlxBarTest, EmptyOrInvertedRangeNeverDividesByZero) {
    // A range with no positive length reads as 0 % and value 0. Setting 0 to 1000 afterwards makes
    // the same 500 read 50 %.
    for (double max : {0.0, -1000.0}) {
        SCOPED_TRACE(max);
        double pos = 500;
        FlxBar bar(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10, [&] { return pos; }, 0, max);
        bar.update(0);
        EXPECT_DOUBLE_EQ(bar.percent(), 0);
        EXPECT_DOUBLE_EQ(bar.value(), 0);
        drawFrame({&bar});
        EXPECT_EQ(renderer().lastFrameQuads, 1u);  // the empty bar only
        bar.setRange(0, 1000);
        bar.update(0);
        EXPECT_DOUBLE_EQ(bar.percent(), 50);
    }
}

} // namespace
} // namespace flixel::test
