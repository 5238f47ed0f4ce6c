/*
 * An axis-aligned rectangle kept as a corner and a size, with y growing from top to bottom; the
 * far edges are computed on request.
 */
#pragma once

namespace flixel {

struct FlxRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    FlxRect() = default;
    FlxRect(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    FlxRect& set(double px, double py, double w, double h) {
        x = px;
        y = py;
        width = w;
        height = h;
        return *this;
    }
    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    bool containsPoint(double px, double py) const {
        // All four edges count as inside: x 0 with width 10 contains both 0 and 10, so rectangles
        // that touch share their border points.
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    bool operator==(const FlxRect&) const = default;
};

} // namespace flixel
