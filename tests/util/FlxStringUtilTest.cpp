/*
 * Fixes the edge cases of the string helpers: empty input, positions outside the text, negative or
 * swapped bounds, and bytes above 127. The calls are independent and compare whole results.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/FlxStringUtil.h"

using namespace flixel;
using S = FlxStringUtil;
using List = std::vector<std::string>;

TEST(FlxStringUtil, Split) {
    // A separator at the end leaves an empty last piece, so joining the pieces restores the text.
    EXPECT_EQ(S::split("a--b--", "--"), (List{"a", "b", ""}));
    EXPECT_EQ(S::split("abc", ""), (List{"a", "b", "c"}));
    EXPECT_EQ(S::split("", ","), (List{""}));
    EXPECT_EQ(S::split("no comma", ","), (List{"no comma"}));
    EXPECT_EQ(S::join({"x", "y", "z"}, ", "), "x, y, z");
    EXPECT_EQ(S::replace("a.b.c", ".", "/"), "a/b/c");
}

TEST(FlxStringUtil, PositionsAndPieces) {
    EXPECT_EQ(S::indexOf("hello", "l"), 2);
    EXPECT_EQ(S::indexOf("hello", "l", 3), 3);
    EXPECT_EQ(S::indexOf("hello", "z"), -1);
    EXPECT_EQ(S::indexOf("hello", "o", 99), -1);
    EXPECT_EQ(S::lastIndexOf("hello", "l"), 3);
    EXPECT_EQ(S::substr("hello", 1, 3), "ell");
    // A negative start counts from the end: 5 - 3 = 2. One that passes the beginning, like -99
    // below, stops at 0.
    EXPECT_EQ(S::substr("hello", -3), "llo");
    EXPECT_EQ(S::substr("hello", -99, 2), "he");
    EXPECT_EQ(S::substr("hello", 9), "");
    // Here swapped bounds are exchanged, so 4, 1 reads as 1, 4, and a negative bound becomes 0
    // instead of counting from the end.
    EXPECT_EQ(S::substring("hello", 4, 1), "ell");
    EXPECT_EQ(S::substring("hello", -2, 2), "he");
    EXPECT_EQ(S::charCodeAt("A\xE9", 0), 65);
    // The byte must be read as unsigned; as a signed char it would be -23.
    EXPECT_EQ(S::charCodeAt("A\xE9", 1), 0xE9);
    EXPECT_EQ(S::charCodeAt("A", 1), std::nullopt);
}

TEST(FlxStringUtil, CaseAndOrder) {
    EXPECT_EQ(S::toLowerCase("Week-1 ABC"), "week-1 abc");
    EXPECT_EQ(S::toUpperCase("hard"), "HARD");
    EXPECT_TRUE(S::startsWith("https://x", "https://"));
    EXPECT_TRUE(S::endsWith("0.offset", ".offset"));
    // By character code: upper case before lower case, high bytes last.
    EXPECT_LT(S::compare("Zed", "apple"), 0);
    // 0xE9 is 233, above the 122 of z, only if bytes compare as unsigned.
    EXPECT_LT(S::compare("z", "\xE9"), 0);
    EXPECT_EQ(S::compare("same", "same"), 0);
}
