#pragma once

#include <cmath>

namespace flixel {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (y grows downward, so a
// positive rotation turns clockwise on screen).
struct Affine2D {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void applyTo(double x, double y, double& outX, double& outY) const {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }

    // This transform applied after other.
    Affine2D after(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    bool isIdentityLinear() const { return a == 1 && b == 0 && c == 0 && d == 1; }

    static Affine2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2D rotationDegrees(double degrees) {
        if (degrees == 0) return {};
        double r = degrees * (M_PI / 180.0);
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

} // namespace flixel
