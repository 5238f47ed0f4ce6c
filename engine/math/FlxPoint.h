#pragma once

namespace flixel {

// A 2D point or vector in game pixels.
struct FlxPoint {
    double x = 0;
    double y = 0;

    FlxPoint() = default;
    FlxPoint(double px, double py) : x(px), y(py) {}

    FlxPoint& set(double px = 0, double py = 0) {
        x = px;
        y = py;
        return *this;
    }
    // One value for both axes, as scale.set(2) does.
    FlxPoint& set1(double v) { return set(v, v); }

    bool operator==(const FlxPoint&) const = default;
};

} // namespace flixel
