/*
 * Measures covered area by geometry alone and keeps no state between calls. ofQuads turns the
 * scissor into a rectangle and adds up clippedArea for each quad, so overlapping quads count more
 * than once. Upright quads take a shortcut through their bounding box; the others pass through
 * clipEdge once per side and end in polygonArea.
 */
#include "render/ShadedPixels.h"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

struct Point {
    double x, y;
};

// Keeps the part of a polygon on the inner side of one edge (Sutherland-Hodgman).
template <typename Inside, typename Cross>
int clipEdge(const Point* in, int count, Point* out, Inside inside, Cross cross) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % count];
        const bool ia = inside(a), ib = inside(b);
        // A corner inside is kept, and an edge that changes sides adds its crossing point, so
        // corner order is preserved for the next pass.
        if (ia) out[n++] = a;
        if (ia != ib) out[n++] = cross(a, b);
    }
    return n;
}

double polygonArea(const Point* p, int count) {
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % count];
        // Shoelace sum: corners (0,0), (4,0), (4,3), (0,3) give 24, halved to 12. The sign depends
        // only on the winding, hence the abs.
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5;
}

} // namespace

double ShadedPixels::clippedArea(const Vertex* quad, double left, double top, double right, double bottom) {
    if (right <= left || bottom <= top) return 0;
    double minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<double>(minX, quad[i].x);
        maxX = std::max<double>(maxX, quad[i].x);
        minY = std::min<double>(minY, quad[i].y);
        maxY = std::max<double>(maxY, quad[i].y);
    }
    // Most quads are upright rectangles: their box is the quad.
    const bool upright = (quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y &&
                          quad[3].x == quad[0].x) ||
                         (quad[0].x == quad[1].x && quad[1].y == quad[2].y && quad[2].x == quad[3].x &&
                          quad[3].y == quad[0].y);
    // The second pattern is a quad turned by a quarter. The comparisons are exact, so even a
    // slight tilt takes the clipping path.
    if (upright) {
        const double w = std::min(maxX, right) - std::max(minX, left);
        const double h = std::min(maxY, bottom) - std::max(minY, top);
        return w > 0 && h > 0 ? w * h : 0;
    }
    if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) return 0;
    // Four edges can add at most one corner each.
    Point a[8], b[8];
    for (int i = 0; i < 4; ++i) a[i] = {quad[i].x, quad[i].y};
    int n = 4;
    auto atX = [](double x) {
        // clipEdge asks for a crossing only when p and q lie on different sides, so q.x - p.x is
        // not zero here.
        return [x](const Point& p, const Point& q) { return Point{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](const Point& p, const Point& q) { return Point{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    // The passes swap the two buffers, and after four of them the result is back in a.
    n = clipEdge(a, n, b, [&](const Point& p) { return p.x >= left; }, atX(left));
    n = clipEdge(b, n, a, [&](const Point& p) { return p.x <= right; }, atX(right));
    n = clipEdge(a, n, b, [&](const Point& p) { return p.y >= top; }, atY(top));
    n = clipEdge(b, n, a, [&](const Point& p) { return p.y <= bottom; }, atY(bottom));
    return n >= 3 ? polygonArea(a, n) : 0;
}

double ShadedPixels::ofQuads(const DrawState& state, const Vertex* vertices, size_t quadCount, int gameWidth,
                             int gameHeight) {
    double left = 0, top = 0, right = gameWidth, bottom = gameHeight;
    if (state.scissorWidth > 0 && state.scissorHeight > 0) {
        left = std::max(0, state.scissorX);
        top = std::max(0, state.scissorY);
        // A scissor at -10 that is 50 wide gives left 0 and right 40. One wholly outside the game
        // area gives right <= left or bottom <= top, which clippedArea counts as 0.
        right = std::min(gameWidth, state.scissorX + state.scissorWidth);
        bottom = std::min(gameHeight, state.scissorY + state.scissorHeight);
    }
    double sum = 0;
    for (size_t q = 0; q < quadCount; ++q) sum += clippedArea(vertices + q * 4, left, top, right, bottom);
    return sum;
}

} // namespace flixel
