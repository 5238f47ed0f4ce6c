/*
 * Checks the easing functions in two ways. A table of name and function pairs is walked to test
 * what the curves share: exact ends, and the middle of the in-out kinds. Separate tests then pin
 * known values of single curves and the overshoot of the back and elastic ones. The functions are
 * plain double to double calls, so the tests hold no state and need no order.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tween/FlxEase.h"

using namespace flixel;

namespace {

struct Ease {
    const char* name;
    double (*fn)(double);
};

// The name is more than a label: the middle test picks its curves by the ending "InOut".
const Ease EASES[] = {
    {"linear", FlxEase::linear},         {"quadIn", FlxEase::quadIn},
    {"quadOut", FlxEase::quadOut},       {"quadInOut", FlxEase::quadInOut},
    {"cubeIn", FlxEase::cubeIn},         {"cubeOut", FlxEase::cubeOut},
    {"cubeInOut", FlxEase::cubeInOut},   {"quartIn", FlxEase::quartIn},
    {"quartOut", FlxEase::quartOut},     {"quartInOut", FlxEase::quartInOut},
    {"quintIn", FlxEase::quintIn},       {"quintOut", FlxEase::quintOut},
    {"quintInOut", FlxEase::quintInOut}, {"sineIn", FlxEase::sineIn},
    {"sineOut", FlxEase::sineOut},       {"sineInOut", FlxEase::sineInOut},
    {"circIn", FlxEase::circIn},         {"circOut", FlxEase::circOut},
    {"circInOut", FlxEase::circInOut},   {"expoIn", FlxEase::expoIn},
    {"expoOut", FlxEase::expoOut},       {"expoInOut", FlxEase::expoInOut},
    {"backIn", FlxEase::backIn},         {"backOut", FlxEase::backOut},
    {"backInOut", FlxEase::backInOut},   {"elasticIn", FlxEase::elasticIn},
    {"elasticOut", FlxEase::elasticOut}, {"elasticInOut", FlxEase::elasticInOut},
    {"bounceIn", FlxEase::bounceIn},     {"bounceOut", FlxEase::bounceOut},
    {"bounceInOut", FlxEase::bounceInOut},
};

} // namespace

TEST(FlxEase, EndPointsAreExact) {
    // Compared without tolerance, so a curve built on sine or powers must still give exactly 0 and
    // 1 at its ends.
    for (const auto& e : EASES) {
        EXPECT_EQ(e.fn(0.0), 0.0) << e.name;
        EXPECT_EQ(e.fn(1.0), 1.0) << e.name;
    }
}

TEST(FlxEase, InOutCurvesPassTheMiddle) {
    for (const auto& e : EASES) {
        std::string name = e.name;
        if (!name.ends_with("InOut")) continue;
        EXPECT_NEAR(e.fn(0.5), 0.5, 1e-12) << name;
    }
}

TEST(FlxEase, MidValues) {
    struct Row {
        double (*fn)(double);
        double t;
        double expected;
    };
    // Worked by hand: circIn at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, quadInOut at 0.75 is 1 - 2 * 0.25
    // * 0.25 = 0.875, and bounceIn at 0.5 is 1 - bounceOut at 0.5.
    const Row rows[] = {
        {FlxEase::cubeIn, 0.5, 0.125},
        {FlxEase::cubeIn, 0.2, 0.008},
        {FlxEase::circIn, 0.5, 1 - std::sqrt(0.75)},
        {FlxEase::circIn, 0.6, 0.2},
        {FlxEase::circOut, 0.5, std::sqrt(0.75)},
        {FlxEase::circOut, 0.4, 0.8},
        {FlxEase::quadIn, 0.5, 0.25},
        {FlxEase::quadOut, 0.5, 0.75},
        {FlxEase::quadInOut, 0.25, 0.125},
        {FlxEase::quadInOut, 0.75, 0.875},
        {FlxEase::cubeInOut, 0.25, 0.0625},
        {FlxEase::quartInOut, 0.25, 0.03125},
        {FlxEase::sineIn, 0.5, 1 - std::cos(M_PI / 4)},
        {FlxEase::sineInOut, 0.25, (1 - std::cos(M_PI / 4)) / 2},
        {FlxEase::expoIn, 0.5, std::pow(2, -5)},
        {FlxEase::bounceOut, 0.5, 0.765625},
        {FlxEase::bounceIn, 0.5, 0.234375},
    };
    for (const auto& r : rows) EXPECT_NEAR(r.fn(r.t), r.expected, 1e-12) << "t=" << r.t;
}

TEST(FlxEase, BackAndElasticOvershoot) {
    // backIn dips below 0 before rising; elastic curves swing past 1.
    EXPECT_LT(FlxEase::backIn(0.2), 0);
    EXPECT_GT(FlxEase::backOut(0.8), 1);
    // The peak's position is left open: samples from 0.01 to 0.99 are searched for a value above
    // 1.
    double highest = 0;
    for (int i = 1; i < 100; ++i) highest = std::max(highest, FlxEase::elasticOut(i / 100.0));
    EXPECT_GT(highest, 1);
    EXPECT_NEAR(FlxEase::elasticOut(0.95), 1, 0.01);
}
