#include "platform/sdl/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {
// Signed distance to a rounded square centred at the origin (half size h, radius r).
double roundedBox(double x, double y, double h, double r) {
    double qx = std::abs(x) - (h - r), qy = std::abs(y) - (h - r);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// Signed distance (roughly) to the up arrow: a triangle head over a stem, unit coordinates.
double arrow(double x, double y) {
    // Head: apex (0, -0.62), base corners (+-0.54, 0.04); the edge normal is (0.66, -0.54).
    double edge = (0.66 * std::abs(x) - 0.54 * (y + 0.62)) / 0.8528;
    double head = std::max(edge, y - 0.04);
    double stem = std::max(std::abs(x) - 0.2, std::abs(y - 0.3) - 0.3);
    return std::min(head, stem);
}

uint32_t blend(uint32_t under, uint32_t over, double a) {
    a = std::clamp(a, 0.0, 1.0);
    auto mix = [&](int shift) {
        double u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(u + (o - u) * a)) << shift;
    };
    uint32_t ua = under >> 24;
    uint32_t outA = static_cast<uint32_t>(std::lround(ua + (255 - ua) * a));
    return (outA << 24) | mix(16) | mix(8) | mix(0);
}
} // namespace

std::vector<uint32_t> WindowIcon::draw(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0);
    if (size <= 0) return px;
    const double pixel = 2.0 / size;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Unit coordinates -1..1 at the pixel centre.
            double x = (i + 0.5) * pixel - 1, y = (j + 0.5) * pixel - 1;
            uint32_t c = 0;
            // Tile: deep violet, lighter at the top.
            double tile = roundedBox(x, y, 0.94, 0.28);
            uint32_t top = 0xFF5B2A86, bottom = 0xFF24103F;
            uint32_t tileColor = blend(top, bottom, (y + 1) / 2);
            c = blend(c, tileColor, 0.5 - tile / pixel);
            // Arrow: a pale outline, then the green body.
            double a = arrow(x, y);
            c = blend(c, 0xFFFFF4E0, 0.5 - (a - 0.07) / pixel);
            c = blend(c, 0xFF3CD27A, 0.5 - a / pixel);
            px[static_cast<size_t>(j) * size + i] = c;
        }
    }
    return px;
}

} // namespace flixel
