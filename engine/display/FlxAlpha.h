#pragma once

namespace flixel {

// An opacity that stays within 0..1: every assignment clamps, so `alpha -= 0.2` five times
// from 0.7 ends at exactly 0. It reads as a double. NaN counts as 0.
class FlxAlpha {
public:
    constexpr FlxAlpha(double v = 1) : value(clamp(v)) {}
    constexpr operator double() const { return value; }

    constexpr FlxAlpha& operator=(double v) {
        value = clamp(v);
        return *this;
    }
    constexpr FlxAlpha& operator+=(double v) { return *this = value + v; }
    constexpr FlxAlpha& operator-=(double v) { return *this = value - v; }
    constexpr FlxAlpha& operator*=(double v) { return *this = value * v; }
    constexpr FlxAlpha& operator/=(double v) { return *this = value / v; }

private:
    static constexpr double clamp(double v) { return v > 1 ? 1 : (v > 0 ? v : 0); }
    double value;
};

} // namespace flixel
