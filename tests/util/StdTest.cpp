/*
 * Holds the conversion rules of Std in tables of input and expected result: lenient parsing that
 * reads a leading number, strict parsing of a whole text, number formatting, truncation, remainder
 * and trimming. Each parsing table prints the text of a failing row in quotes, so spaces and empty
 * input stay visible. No test keeps state for another.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "util/Std.h"

using namespace flixel;

TEST(Std, ParseInt) {
    struct Row {
        const char* text;
        std::optional<int> expected;
    };
    // Parsing stops at the first character that does not fit, so 12.9 gives 12. A hex prefix
    // without hex digits still counts as its leading 0. Values past 32 bits wrap: 2147483648
    // becomes the lowest int. No digit right after the optional sign means no result.
    const Row rows[] = {
        {"42", 42},          {"  -17abc", -17},     {"+8", 8},
        {"0x1F", 31},        {"0XfF", 255},         {"-0x10", -16},
        {"0x", 0},           {"0xZ", 0},            {"12.9", 12},
        {"\t\n 7", 7},       {"0xFFFFFFFF", -1},    {"2147483648", -2147483647 - 1},
        {"", std::nullopt},  {"abc", std::nullopt}, {"-", std::nullopt},
        {" + 1", std::nullopt}, {"x10", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(Std::parseInt(r.text), r.expected) << '"' << r.text << '"';
}

// With clamp, a number past 32 bits stops at the nearest limit instead of wrapping.
TEST(Std, ParseIntClamped) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    // 0xFFFFFFFF is 4294967295 and stops at MAX here, where the wrapping form gives -1. The row of
    // twenty nines is past 64 bits too, so the limit has to hold while digits are still being
    // added up.
    const std::pair<const char*, std::optional<int>> rows[] = {
        {"2147483647", MAX},  {"2147483648", MAX},           {"-2147483648", MIN}, {"-2147483649", MIN},
        {"0xFFFFFFFF", MAX},  {"99999999999999999999x", MAX}, {"-0x7f", -127},      {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : rows) EXPECT_EQ(Std::parseInt(text, true), expected) << '"' << text << '"';
}

TEST(Std, ParseFloat) {
    struct Row {
        const char* text;
        double expected;  // NaN: none
    };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();
    // An exponent without digits is dropped, so 1e and 1e+ give 1. Hex is not read: 0x10 stops at
    // the x and gives 0. A number too large becomes infinity, yet the word inf is no number.
    const Row rows[] = {
        {"12.5", 12.5},      {"-20.offset", -20},   {"  +3", 3},
        {".5", 0.5},         {"5.", 5},             {"-12.5.offset", -12.5},
        {"1e3", 1000},       {"2.5E-1x", 0.25},     {"1e", 1},
        {"1e+", 1},          {"0x10", 0},           {"\t-0.125 ", -0.125},
        {"1e999", INF},      {"-1e999", -INF},      {"1e-999", 0},
        {"", NaN},           {"abc", NaN},          {"-.", NaN},
        {".e5", NaN},        {"NaN.offset", NaN},   {"inf", NaN},
    };
    for (const auto& r : rows) {
        double v = Std::parseFloat(r.text);
        // NaN is unequal to itself, so EXPECT_EQ could not match it.
        if (std::isnan(r.expected)) EXPECT_TRUE(std::isnan(v)) << '"' << r.text << '"';
        else EXPECT_EQ(v, r.expected) << '"' << r.text << '"';
    }
}

// The whole text must be the number, and a finite one.
TEST(Std, ParseNumberTakesOnlyAWholeFiniteNumber) {
    struct Row {
        const char* text;
        std::optional<double> expected;
    };
    // Unlike parseFloat, a trailing space or a suffix such as .offset rejects the text, and so
    // does 1e999, which overflows to infinity.
    const Row rows[] = {
        {"12", 12},          {"-1.5", -1.5},        {"1e3", 1000},
        {"", std::nullopt},  {"5 ", std::nullopt},  {"12.5.offset", std::nullopt},
        {"ten", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(Std::parseNumber(r.text), r.expected) << '"' << r.text << '"';
}

TEST(Std, FloatText) {
    struct Row {
        double value;
        const char* text;
    };
    // At most 15 significant digits are kept, which hides the rounding error of 0.1 + 0.2, and
    // trailing zeros go. The exponent form begins between 0.0001 and 0.00001.
    const Row rows[] = {
        {12.3, "12.3"},
        {5, "5"},
        {-1.5, "-1.5"},
        {0, "0"},
        {-3, "-3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& r : rows) EXPECT_EQ(Std::string(r.value), r.text);
    EXPECT_EQ(Std::string(-7), "-7");
    // A bool must print as a word, not as the number 1.
    EXPECT_EQ(Std::string(true), "true");
}

TEST(Std, IntTruncatesTowardZero) {
    struct Row {
        double value;
        int expected;
    };
    // Values outside the int range stop at its limits and NaN gives 0; a plain C++ cast is
    // undefined for both.
    const Row rows[] = {
        {1.9, 1},   {-1.9, -1}, {0.5, 0},
        {-0.5, 0},  {1e12, 2147483647}, {-1e12, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& r : rows) EXPECT_EQ(Std::int_(r.value), r.expected) << r.value;
}

TEST(Std, ModKeepsTheDividendSign) {
    EXPECT_EQ(Std::mod(7.5, 2), 1.5);
    EXPECT_EQ(Std::mod(-7.5, 2), -1.5);
    // The divisor's sign has no effect: 7 = -1 * -4 + 3.
    EXPECT_EQ(Std::mod(7, -4), 3);
    EXPECT_EQ(Std::mod(-5, 4), -1);
    EXPECT_TRUE(std::isnan(Std::mod(1, 0)));
}

TEST(Std, TrimCodes9To13And32) {
    EXPECT_EQ(Std::trim("\t\n\v\f\r hi there \r\n"), "hi there");
    // Code 1 lies below the space but is not white space, so trimming stops at it.
    EXPECT_EQ(Std::trim(" \x01x\x01 "), "\x01x\x01");
    EXPECT_EQ(Std::trim("   "), "");
    EXPECT_EQ(Std::ltrim("  a  "), "a  ");
    EXPECT_EQ(Std::rtrim("  a  "), "  a");
}
