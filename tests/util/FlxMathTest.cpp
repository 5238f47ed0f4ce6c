/*
 * Pins the arithmetic of the FlxMath helpers with fixed inputs and worked results; the checks
 * share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "math/FlxMath.h"

using namespace flixel;

TEST(FlxMath, Helpers) {
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(0.5, 0, 1, 0, 1.3), 0.65);
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(2, 0, 1, 0, 1.3), 2.6);
    EXPECT_DOUBLE_EQ(FlxMath::lerp(10, 20, 0.3), 13);
    EXPECT_EQ(FlxMath::bound(5, 0, 2), 2);
    EXPECT_EQ(FlxMath::bound(-1, 0, 2), 0);
    EXPECT_EQ(FlxMath::bound(1, 0, 2), 1);
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(12.3456, 2), 12.35);
    // A half rounds away from zero: -2.5 gives -3, not -2.
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(-2.5, 0), -3);
    // Both ends belong to the range, so 0 to 3 holds four values and one step below 0 lands on 3.
    EXPECT_EQ(FlxMath::wrap(-1, 0, 3), 3);
    EXPECT_EQ(FlxMath::wrap(4, 0, 3), 0);
    EXPECT_EQ(FlxMath::wrap(7, 2, 4), 4);
    EXPECT_EQ(FlxMath::signOf(-0.1), -1);
    EXPECT_TRUE(FlxMath::inBounds(1, 1, 2));
}
