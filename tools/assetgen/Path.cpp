/*
 * Records outline commands in local coordinates and turns them into polylines on request. The
 * shape builders all reduce to moves, lines, cubics and closes, and return the path itself so that
 * calls can be chained. While building, current holds the pen position that quadTo starts from;
 * flatten replays the commands with a pen of its own and applies the transform.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Distance of the control points from the ends of a quarter circle, as a fraction of the radius,
// when one cubic stands in for the arc. A radius of 10 puts them about 5.52 away.
constexpr double KAPPA = 0.5522847498307936;
}

Path& Path::moveTo(double x, double y) {
    commands.push_back({Op::Move, {x, y}, {}, {}});
    current = {x, y};
    return *this;
}

Path& Path::lineTo(double x, double y) {
    commands.push_back({Op::Line, {x, y}, {}, {}});
    current = {x, y};
    return *this;
}

// Expresses the quadratic as an equal cubic by putting each control point two thirds of the way
// from an end to c. From (0,0) through (3,3) to (6,0) they become (2,2) and (4,2).
Path& Path::quadTo(double cx, double cy, double x, double y) {
    const Vec2 p0 = current;
    const Vec2 c{cx, cy};
    const Vec2 p{x, y};
    return cubicTo(p0.x + (c.x - p0.x) * 2.0 / 3.0, p0.y + (c.y - p0.y) * 2.0 / 3.0, p.x + (c.x - p.x) * 2.0 / 3.0,
                   p.y + (c.y - p.y) * 2.0 / 3.0, x, y);
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    commands.push_back({Op::Cubic, {c1x, c1y}, {c2x, c2y}, {x, y}});
    current = {x, y};
    return *this;
}

Path& Path::close() {
    // current stays at the last point instead of returning to the contour's start. Drawing on
    // without a moveTo begins a new contour at that last point.
    commands.push_back({Op::Close, {}, {}, {}});
    return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
    return moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
}

Path& Path::roundRect(double x, double y, double w, double h, double r) {
    // Limiting the radius to half the shorter side keeps the corners from overlapping: a 10 by 4
    // box with r = 5 uses 2.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    const double k = r * KAPPA;
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    cubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    lineTo(x, y + r);
    cubicTo(x, y + r - k, x + r - k, y, x + r, y);
    return close();
}

Path& Path::ellipse(double cx, double cy, double rx, double ry) {
    const double kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return close();
}

Path& Path::polygon(const std::vector<Vec2>& points) {
    if (points.empty()) return *this;
    moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    return close();
}

Path& Path::capsule(Vec2 a, Vec2 b, double ra, double rb) {
    const Vec2 d = b - a;
    const double len = d.length();
    // Coinciding centres give no direction, and len is a divisor below, so the larger circle
    // stands in.
    if (len < 1e-6) return circle(a.x, a.y, std::max(ra, rb));
    const double ang = std::atan2(d.y, d.x);
    // Tangent angle offset for circles of different radii.
    const double s = std::clamp((ra - rb) / len, -0.99, 0.99);
    // Angle between the axis and the points where the straight sides touch. Equal radii give pi/2,
    // so both caps are half circles; a larger ra gives its own cap more than half.
    const double off = std::acos(s);
    std::vector<Vec2> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        // The first arc goes round the far side of a and the second round b, so the lines joining
        // them form the two sides.
        const double t = ang + off + (2 * M_PI - 2 * off) * i / n;
        pts.push_back({a.x + std::cos(t) * ra, a.y + std::sin(t) * ra});
    }
    for (int i = 0; i <= n; ++i) {
        const double t = ang - off + (2 * off) * i / n;
        pts.push_back({b.x + std::cos(t) * rb, b.y + std::sin(t) * rb});
    }
    return polygon(pts);
}

Path& Path::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // With no rotation the first outer tip points up, since y grows downwards. Five points
        // give ten vertices, 36 degrees apart.
        const double t = rotation - M_PI / 2 + M_PI * i / points;
        pts.push_back({cx + std::cos(t) * r, cy + std::sin(t) * r});
    }
    return polygon(pts);
}

Path& Path::append(const Path& other) {
    commands.insert(commands.end(), other.commands.begin(), other.commands.end());
    current = other.current;
    return *this;
}

std::vector<std::vector<Vec2>> Path::flatten(const Affine& transform) const {
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> contour;
    Vec2 last;
    auto flush = [&]() {
        // Fewer than three points enclose no area, so such contours are dropped.
        if (contour.size() >= 3) out.push_back(contour);
        contour.clear();
    };
    for (const Command& cmd : commands) {
        switch (cmd.op) {
        case Op::Move:
            flush();
            last = cmd.p1;
            contour.push_back(transform.apply(last));
            break;
        case Op::Line:
            // The contour is empty after a Close, so it restarts from the pen position.
            if (contour.empty()) contour.push_back(transform.apply(last));
            last = cmd.p1;
            contour.push_back(transform.apply(last));
            break;
        case Op::Cubic: {
            if (contour.empty()) contour.push_back(transform.apply(last));
            const Vec2 p0 = transform.apply(last);
            const Vec2 p1 = transform.apply(cmd.p1);
            const Vec2 p2 = transform.apply(cmd.p2);
            const Vec2 p3 = transform.apply(cmd.p3);
            const double span = (p1 - p0).length() + (p2 - p1).length() + (p3 - p2).length();
            // About one step per three device units of control polygon length: 30 units give 10
            // steps, 3 units the minimum of 2, and 600 the maximum of 96. Measuring after the
            // transform lets enlarged shapes get finer curves.
            const int steps = std::clamp(static_cast<int>(std::ceil(span / 3.0)), 2, 96);
            for (int i = 1; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps, u = 1 - t;
                const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                contour.push_back({p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3,
                                   p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3});
            }
            last = cmd.p3;
            break;
        }
        case Op::Close:
            flush();
            break;
        }
    }
    // A last contour without a Close is still emitted. The list does not repeat the first point
    // for closing.
    flush();
    return out;
}

} // namespace assetgen
