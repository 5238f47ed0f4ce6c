/*
 * Turns paths into blended pixels. Each drawing call brings its outline into device space with the
 * current transform, strokes are widened into polygons there, and rasterize adds up the signed
 * coverage of the edges and blends the paint into the image. Paint coordinates arrive
 * untransformed and are mapped only in rasterize.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Exact-area scanline accumulation (signed coverage per cell, summed along each row).
void accumulateLine(std::vector<float>& acc, int stride, int rows, Vec2 p0, Vec2 p1) {
    // Horizontal edges add no coverage, and the slope below would divide by zero.
    if (p0.y == p1.y) return;
    float dir = 1.0f;
    // Edges are walked from top to bottom; dir remembers the original direction, so opposite sides
    // of a shape cancel.
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    // Keeps every write inside the row: for a stride of 12 the limit is 9.999, so the highest cell
    // touched is 10. An edge wholly left of the box lands on column 0 and still covers the row.
    const double maxX = stride - 2.001;
    p0.x = std::clamp(p0.x, 0.0, maxX);
    p1.x = std::clamp(p1.x, 0.0, maxX);
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    double x = p0.x;
    // Moves x along the edge to where it enters row 0, as the rows above are skipped.
    if (p0.y < 0) x -= p0.y * dxdy;
    const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    const int yEnd = std::min(rows, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* line = &acc[static_cast<size_t>(y) * stride];
        const double dy = std::min<double>(y + 1, p1.y) - std::max<double>(y, p0.y);
        const double xnext = x + dxdy * dy;
        const float d = static_cast<float>(dy) * dir;
        double x0 = x, x1 = xnext;
        if (x0 > x1) std::swap(x0, x1);
        const double x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const double x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        // The edge stays within one column. A full-height edge at x = 3.25 adds 0.75 to cell 3 and
        // 0.25 to cell 4, so the running sum is 0.75 there and 1 from then on.
        if (x1i <= x0i + 1) {
            const float xmf = static_cast<float>(0.5 * (x + xnext) - x0floor);
            line[x0i] += d - d * xmf;
            line[x0i + 1] += d * xmf;
        } else {
            // The edge crosses several columns: a0 and am are the triangles in the first and last
            // one, and the shares add up to d. From x = 0.5 to 1.5 the cells get 0.125, 0.75 and
            // 0.125.
            const double s = 1.0 / (x1 - x0);
            const double x0f = x0 - x0floor;
            const double a0 = 0.5 * s * (1.0 - x0f) * (1.0 - x0f);
            const double x1f = x1 - x1ceil + 1.0;
            const double am = 0.5 * s * x1f * x1f;
            line[x0i] += static_cast<float>(d * a0);
            if (x1i == x0i + 2) {
                line[x0i + 1] += static_cast<float>(d * (1.0 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                line[x0i + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                line[x1i - 1] += static_cast<float>(d * (1.0 - a2 - am));
            }
            line[x1i] += static_cast<float>(d * am);
        }
        x = xnext;
    }
}

double signedArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Reverses polygons of negative area, because overlapping pieces with opposite windings would sum
// to zero and leave a hole.
void addPositive(std::vector<std::vector<Vec2>>& out, std::vector<Vec2> poly) {
    if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
}

std::vector<Vec2> discPolygon(Vec2 c, double r) {
    std::vector<Vec2> pts;
    // More corners for larger discs: radius 10 gives 23, and the count stops at 48.
    const int n = std::clamp(static_cast<int>(r * 1.5) + 8, 8, 48);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        pts.push_back({c.x + std::cos(t) * r, c.y + std::sin(t) * r});
    }
    return pts;
}

// Quads along every edge plus round joins; all wound the same way so overlaps stay solid.
std::vector<std::vector<Vec2>> strokeContours(const std::vector<std::vector<Vec2>>& contours, double halfWidth,
                                              bool closed) {
    std::vector<std::vector<Vec2>> out;
    for (const auto& c : contours) {
        const size_t n = c.size();
        const size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const Vec2 a = c[i], b = c[(i + 1) % n];
            const Vec2 d = b - a;
            const double len = d.length();
            // Coincident points have no direction to build a quad from; the discs below still
            // cover them.
            if (len < 1e-9) continue;
            const Vec2 nrm{-d.y / len * halfWidth, d.x / len * halfWidth};
            addPositive(out, {a + nrm, b + nrm, b - nrm, a - nrm});
        }
        for (size_t i = 0; i < n; ++i) addPositive(out, discPolygon(c[i], halfWidth));
    }
    return out;
}

} // namespace

Color Canvas::applyMul(const Color& c) const {
    return Color{c.r * multiplier.r, c.g * multiplier.g, c.b * multiplier.b, c.a * multiplier.a};
}

void Canvas::fill(const Path& path, const Paint& paint) {
    rasterize(path.flatten(transform), paint, transform);
}

void Canvas::stroke(const Path& path, double width, const Paint& paint) {
    const auto contours = path.flatten(transform);
    // The width is in the caller's units and is scaled here because the contours are already in
    // device space. The floor of 0.35 keeps hairlines from fading out.
    const double half = width * 0.5 * transform.scaleFactor();
    rasterize(strokeContours(contours, std::max(half, 0.35), true), paint, transform);
}

void Canvas::strokeOpen(const Path& path, double width, const Paint& paint) {
    const auto contours = path.flatten(transform);
    const double half = width * 0.5 * transform.scaleFactor();
    rasterize(strokeContours(contours, std::max(half, 0.35), false), paint, transform);
}

void Canvas::fillOutlined(const Path& path, const Paint& paint, const Color& outline, double width) {
    // The stroke is centred on the edge, so its width is doubled and the fill, drawn second,
    // covers the inner half. A width of 3 strokes 6 and leaves 3 outside.
    if (width > 0) stroke(path, width * 2, Paint(outline));
    fill(path, paint);
}

void Canvas::line(Vec2 a, Vec2 b, double width, const Color& c) {
    std::vector<std::vector<Vec2>> one{{transform.apply(a), transform.apply(b)}};
    const double half = width * 0.5 * transform.scaleFactor();
    rasterize(strokeContours(one, std::max(half, 0.35), false), Paint(c), transform);
}

void Canvas::rasterize(const std::vector<std::vector<Vec2>>& contours, const Paint& paint, const Affine& paintSpace) {
    if (contours.empty()) return;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const auto& c : contours) {
        for (const Vec2& p : c) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Limits the work to the shape's bounds plus a pixel of margin, clipped to the image; shapes
    // fully outside return early.
    const int bx0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int by0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int bx1 = std::min(image.width(), static_cast<int>(std::ceil(maxX)) + 1);
    const int by1 = std::min(image.height(), static_cast<int>(std::ceil(maxY)) + 1);
    if (bx1 <= bx0 || by1 <= by0) return;
    const int bw = bx1 - bx0, bh = by1 - by0;
    // The spare cells take what accumulateLine writes just past the right edge; the pixel loop
    // never reads them.
    const int stride = bw + 2;
    std::vector<float> acc(static_cast<size_t>(stride) * bh, 0.0f);
    for (const auto& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const Vec2 a{c[i].x - bx0, c[i].y - by0};
            // The last point wraps to the first, so every contour is closed here. Open strokes
            // stay open because they arrive as separate polygons.
            const Vec2 b{c[(i + 1) % c.size()].x - bx0, c[(i + 1) % c.size()].y - by0};
            accumulateLine(acc, stride, bh, a, b);
        }
    }

    // Gradient parameters mapped to device space.
    const Color s0 = applyMul(paint.c0), s1 = applyMul(paint.c1);
    Vec2 g0 = paintSpace.apply(paint.p0), g1 = paintSpace.apply(paint.p1);
    const Vec2 gd = g1 - g0;
    // The lower bounds prevent division by zero when the gradient points coincide or the radius is
    // 0.
    const double gLen2 = std::max(1e-9, gd.x * gd.x + gd.y * gd.y);
    const double gRadius = std::max(1e-6, paint.radius * paintSpace.scaleFactor());

    for (int y = 0; y < bh; ++y) {
        float sum = 0;
        const float* line = &acc[static_cast<size_t>(y) * stride];
        for (int x = 0; x < bw; ++x) {
            sum += line[x];
            // The absolute value makes a lone contour's winding irrelevant, and the cap keeps
            // overlaps solid. A hole needs a contour wound against its surroundings.
            float cov = std::min(1.0f, std::fabs(sum));
            if (aliased) cov = cov >= 0.5f ? 1.0f : 0.0f;
            if (cov <= 1e-4f) continue;
            const int px = bx0 + x, py = by0 + y;
            Color col = s0;
            if (paint.kind == Paint::Kind::Linear) {
                // Projects the pixel's centre onto the gradient: from x = 0 to 10, pixel 4 gives
                // 4.5 * 10 / 100 = 0.45.
                const double t = ((px + 0.5 - g0.x) * gd.x + (py + 0.5 - g0.y) * gd.y) / gLen2;
                col = s0.mix(s1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
            } else if (paint.kind == Paint::Kind::Radial) {
                const double dx = px + 0.5 - g0.x, dy = py + 0.5 - g0.y;
                const double t = std::sqrt(dx * dx + dy * dy) / gRadius;
                col = s0.mix(s1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
            }
            image.blend(px, py, col, cov);
        }
    }
}

} // namespace assetgen
