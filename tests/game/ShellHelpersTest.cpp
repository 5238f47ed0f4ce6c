/*
 * Checks the small name, text and number helpers against fixed inputs and results, with no state
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include "CoolUtil.h"
#include "HelperFunctions.h"
#include "PathGuard.h"

TEST(PathGuard, AcceptsSongNamesAndRefusesPaths) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots are fine inside a name, but "." and ".." alone are refused. The length limit includes
    // 64.
    const Case cases[] = {
        {"Cobblewick", true},     {"cobblewick-hard", true}, {"Winter Horrorland", true},
        {"v1.5", true},           {"a_b", true},             {"", false},
        {".", false},             {"..", false},             {"../secrets", false},
        {"a/b", false},           {"a\\b", false},           {"C:x", false},
        {"tab\tname", false},     {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PathGuard::isSafeName(c.name), c.safe) << '"' << c.name << '"';
}

TEST(CoolUtil, TrimAndSplitLikeTheTextFiles) {
    EXPECT_EQ(CoolUtil::trim(" \t\r\n\v\fx y \r\n"), "x y");
    auto lines = CoolUtil::splitLines("a\r\n\r\nb\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "b");
    // Blank lines at the ends are dropped, while the one between a and b above is kept.
    EXPECT_EQ(CoolUtil::splitLines("\n\nonly\n\n").size(), 1u);
}

TEST(CoolUtil, NumberArray) {
    EXPECT_EQ(CoolUtil::numberArray(4), (std::vector<int>{0, 1, 2, 3}));
    // The second argument is the start, so a start of 5 past the end 3 gives nothing.
    EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
}

TEST(HelperFunctions, TruncateFloatRoundsHalvesUp) {
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(99.999, 2), 100);
    // Halves go towards positive infinity; std::round would give -3.
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(-2.5, 0), -2);
    // Beyond the 32-bit range the rounding still holds.
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(5e10 + 0.4, 0), 5e10);
}
