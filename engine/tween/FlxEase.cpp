/*
 * Easing curves that map progress from 0 to 1 onto a value that starts at 0 and ends at 1. The out
 * and in-out variants mostly come from an ease-in curve through two templates, which also pin the
 * ends; circOut and bounceOut are written out directly. The simple power curves do not clamp their
 * input.
 */
#include "tween/FlxEase.h"

#include <cmath>
#include <numbers>

namespace flixel {

namespace {

constexpr double PI = std::numbers::pi;

// Runs an ease-in curve forwards for the first half and mirrored for the second.
template <double (*In)(double)>
double inOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // With quadIn, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? In(t * 2) / 2 : 1 - In((1 - t) * 2) / 2;
}

// The mirror image of an ease-in curve.
template <double (*In)(double)>
double out(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // With quadIn, t = 0.25 gives 1 - 0.5625 = 0.4375.
    return 1 - In(1 - t);
}

} // namespace

double FlxEase::linear(double t) { return t; }

double FlxEase::quadIn(double t) { return t * t; }
double FlxEase::quadOut(double t) { return out<quadIn>(t); }
double FlxEase::quadInOut(double t) { return inOut<quadIn>(t); }

double FlxEase::cubeIn(double t) { return t * t * t; }
double FlxEase::cubeOut(double t) { return out<cubeIn>(t); }
double FlxEase::cubeInOut(double t) { return inOut<cubeIn>(t); }

double FlxEase::quartIn(double t) { return t * t * t * t; }
double FlxEase::quartOut(double t) { return out<quartIn>(t); }
double FlxEase::quartInOut(double t) { return inOut<quartIn>(t); }

double FlxEase::quintIn(double t) { return t * t * t * t * t; }
double FlxEase::quintOut(double t) { return out<quintIn>(t); }
double FlxEase::quintInOut(double t) { return inOut<quintIn>(t); }

double FlxEase::sineIn(double t) {
    // cos(pi / 2) is not exactly 0 in doubles, so pin the end.
    if (t >= 1) return 1;
    return 1 - std::cos(t * PI / 2);
}
double FlxEase::sineOut(double t) { return out<sineIn>(t); }
double FlxEase::sineInOut(double t) { return inOut<sineIn>(t); }

// Needs t between -1 and 1; beyond that the root is of a negative number and gives NaN.
double FlxEase::circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double FlxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double FlxEase::circInOut(double t) { return inOut<circIn>(t); }

double FlxEase::expoIn(double t) {
    // The formula gives 2^-10 at 0, about 0.001, so the start is pinned.
    if (t <= 0) return 0;
    return std::pow(2, 10 * (t - 1));
}
double FlxEase::expoOut(double t) { return out<expoIn>(t); }
double FlxEase::expoInOut(double t) { return inOut<expoIn>(t); }

double FlxEase::backIn(double t) {
    if (t >= 1) return 1;
    // With a positive overshoot the bracket is negative for small t, so the curve dips below 0
    // before it rises.
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}
double FlxEase::backOut(double t) { return out<backIn>(t); }
double FlxEase::backInOut(double t) { return inOut<backIn>(t); }

double FlxEase::elasticIn(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A decaying sine whose last crest lands on t = 1.
    double s = ELASTIC_PERIOD / 4;
    double u = t - 1;
    // At t = 1, u is 0 and the sine's argument is -pi / 2, so the result is 1.
    return -std::pow(2, 10 * u) * std::sin((u - s) * (2 * PI) / ELASTIC_PERIOD);
}
double FlxEase::elasticOut(double t) { return out<elasticIn>(t); }
double FlxEase::elasticInOut(double t) { return inOut<elasticIn>(t); }

double FlxEase::bounceOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Four parabolic hops of shrinking height.
    constexpr double K = 7.5625;
    constexpr double D = 2.75;
    if (t < 1 / D) return K * t * t;
    if (t < 2 / D) {
        t -= 1.5 / D;
        return K * t * t + 0.75;
    }
    if (t < 2.5 / D) {
        t -= 2.25 / D;
        return K * t * t + 0.9375;
    }
    t -= 2.625 / D;
    return K * t * t + 0.984375;
}
// Here the ease-in is derived from the ease-out, and bounceInOut then builds on it.
double FlxEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double FlxEase::bounceInOut(double t) { return inOut<bounceIn>(t); }

} // namespace flixel
