#pragma once

#include "Affine.h"
#include "Color.h"

namespace assetgen {

// How a filled shape is coloured: a solid colour or a two-stop gradient (points in local coordinates).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color c0, c1;
    Vec2 p0, p1;
    double radius = 1;

    Paint() = default;
    Paint(const Color& c) : c0(c), c1(c) {}

    static Paint linear(Vec2 from, const Color& a, Vec2 to, const Color& b) {
        Paint p;
        p.kind = Kind::Linear;
        p.p0 = from;
        p.p1 = to;
        p.c0 = a;
        p.c1 = b;
        return p;
    }

    static Paint radial(Vec2 centre, double r, const Color& inner, const Color& outer) {
        Paint p;
        p.kind = Kind::Radial;
        p.p0 = centre;
        p.radius = r;
        p.c0 = inner;
        p.c1 = outer;
        return p;
    }
};

} // namespace assetgen
