/*
 * Builds the lane arrow from a nine-point outline by rounding its corners, turning it by
 * laneAngle, then scaling and shifting it into one closed path.
 */
#include "Shapes.h"

#include <cmath>

namespace assetgen {

double Shapes::laneAngle(int lane) {
    // Turns from the upward arrow, clockwise when positive because y grows downwards. The mask
    // below wraps lanes, so 5 acts as 1.
    static const double angles[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};
    return angles[lane & 3];
}

Path Shapes::arrow(double cx, double cy, double size, int lane) {
    // Pointing up in unit space, then turned to the lane.
    static const double pts[][2] = {{0, -1.0},    {0.95, -0.05}, {0.95, 0.22}, {0.36, 0.22},
                                    {0.36, 0.92}, {-0.36, 0.92}, {-0.36, 0.22}, {-0.95, 0.22},
                                    {-0.95, -0.05}};
    const double a = laneAngle(lane);
    const double cs = std::cos(a), sn = std::sin(a);
    Path p;
    const int n = sizeof pts / sizeof pts[0];
    // Rounded corners: each corner is cut and joined with a curve through the corner point.
    for (int i = 0; i < n; ++i) {
        // Adding n first keeps the index from going negative: corner 0 gets point 8.
        const double* prev = pts[(i + n - 1) % n];
        const double* cur = pts[i];
        const double* next = pts[(i + 1) % n];
        const double r = 0.14;
        auto lerp = [&](const double* a0, const double* b0, double t, double& x, double& y) {
            x = a0[0] + (b0[0] - a0[0]) * t;
            y = a0[1] + (b0[1] - a0[1]) * t;
        };
        double ax, ay, bx, by;
        const double lenPrev = std::hypot(cur[0] - prev[0], cur[1] - prev[1]);
        const double lenNext = std::hypot(next[0] - cur[0], next[1] - cur[1]);
        // Cuts 0.14 off each side, but at most 45% of it, so that cuts from both ends cannot meet.
        // The 0.27 long edge at the head's tip loses about 0.12 per end.
        lerp(cur, prev, std::min(0.45, r / lenPrev), ax, ay);
        lerp(cur, next, std::min(0.45, r / lenNext), bx, by);
        auto tx = [&](double x, double y) { return cx + (x * cs - y * sn) * size; };
        auto ty = [&](double x, double y) { return cy + (x * sn + y * cs) * size; };
        // The line runs from the previous corner's curve to this cut; close supplies the last
        // side.
        if (i == 0) p.moveTo(tx(ax, ay), ty(ax, ay));
        else p.lineTo(tx(ax, ay), ty(ax, ay));
        p.quadTo(tx(cur[0], cur[1]), ty(cur[0], cur[1]), tx(bx, by), ty(bx, by));
    }
    return p.close();
}

} // namespace assetgen
