#pragma once

#include <functional>

namespace flixel {

// An easing curve: maps the time fraction 0..1 to a progress fraction (0 -> 0, 1 -> 1).
using EaseFunction = std::function<double(double)>;

// The standard easing curves. Every function returns exactly 0 at t = 0 and 1 at t = 1.
class FlxEase {
public:
    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);

    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);

    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);

    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);

    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);

    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);

    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);

    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);

    // Overshoot of the back curves.
    static constexpr double BACK_OVERSHOOT = 1.70158;
    // Amplitude 1; the period of one swing of the elastic curves, in time fractions.
    static constexpr double ELASTIC_PERIOD = 0.4;
};

} // namespace flixel
