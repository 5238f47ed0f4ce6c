#pragma once

#include "Affine.h"

#include <vector>

namespace assetgen {

// A vector outline made of contours of lines and cubic curves, in local coordinates.
class Path {
public:
    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& quadTo(double cx, double cy, double x, double y);
    Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Path& close();

    Path& rect(double x, double y, double w, double h);
    Path& roundRect(double x, double y, double w, double h, double r);
    Path& ellipse(double cx, double cy, double rx, double ry);
    Path& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    Path& polygon(const std::vector<Vec2>& points);
    // A rounded bar from a to b with end radii ra and rb (limbs, tails, hair strands).
    Path& capsule(Vec2 a, Vec2 b, double ra, double rb);
    // Regular star with n points.
    Path& star(double cx, double cy, double outer, double inner, int points, double rotation = 0);

    Path& append(const Path& other);

    bool empty() const { return commands.empty(); }

    // Closed polylines in device coordinates.
    std::vector<std::vector<Vec2>> flatten(const Affine& transform) const;

private:
    enum class Op { Move, Line, Cubic, Close };
    struct Command {
        Op op;
        Vec2 p1, p2, p3;
    };
    std::vector<Command> commands;
    Vec2 current;
};

} // namespace assetgen
