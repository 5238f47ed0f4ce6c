/*
 * Points and 2D affine maps: maps are built by the static functions, chained with * and used on
 * points through apply.
 */
#pragma once

#include <cmath>

namespace assetgen {

struct Vec2 {
    double x = 0, y = 0;
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double k) const { return {x * k, y * k}; }
    double length() const { return std::sqrt(x * x + y * y); }
};

// 2D affine transform: x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotation(double radians) {
        const double cs = std::cos(radians), sn = std::sin(radians);
        // A quarter turn takes (1, 0) to (0, 1).
        return {cs, sn, -sn, cs, 0, 0};
    }

    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        // Order matters: translation(5, 0) * scaling(2, 2) takes (1, 1) to (7, 2), the reverse
        // product to (12, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

    // The root of the area ratio: scaling(4, 9) gives 6. fabs lets mirrored maps, whose
    // determinant is negative, through.
    double scaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

} // namespace assetgen
