/*
 * Scores a timing difference by piecewise formulas, using an approximated error function for the
 * smooth middle part.
 */
#include "EtternaFunctions.h"

#include <cmath>

double EtternaFunctions::erf(double x) {
    const double sign = x < 0 ? -1 : 1;
    const double ax = std::abs(x);
    const double t = 1 / (1 + p * ax);
    const double y = 1 - (((((a5 * t + a4) * t + a3) * t + a2) * t + a1) * t) * std::exp(-ax * ax);
    return sign * y;
}

// Expects a magnitude: any negative d returns 1. At s = 1, a d of 122.5 gives 57.5 * -5.5 / 115 =
// -2.75.
double EtternaFunctions::wife3(double d, double s) {
    constexpr double MISS_WEIGHT = -5.5;
    const double ridic = 5 * s;
    const double zero = 65 * std::pow(s, 0.75);
    const double dev = 22.7 * std::pow(s, 0.75);
    const double maxBoo = 180 * s;

    if (d <= ridic) return 1;
    if (d <= zero) return erf((zero - d) / dev);
    if (d <= maxBoo) return (d - zero) * MISS_WEIGHT / (maxBoo - zero);
    return MISS_WEIGHT;
}
