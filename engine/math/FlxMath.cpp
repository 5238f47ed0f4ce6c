/*
 * Stateless number helpers whose results depend on their arguments alone.
 */
#include "math/FlxMath.h"

#include <cmath>

namespace flixel {

double FlxMath::remapToRange(double value, double start1, double stop1, double start2,
                             double stop2) {
    // start1 and stop1 must differ, as their difference is the divisor. Mapping 5 from 0..10 to
    // 100..200 gives 150.
    return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
}

double FlxMath::lerp(double a, double b, double ratio) { return a + (b - a) * ratio; }

double FlxMath::bound(double value, double min, double max) {
    double lower = value < min ? min : value;
    return lower > max ? max : lower;
}

bool FlxMath::inBounds(double value, double min, double max) {
    return value >= min && value <= max;
}

double FlxMath::roundDecimal(double value, int precision) {
    // 3.14159 at precision 2 becomes 314.159, then 314, then 3.14. A negative precision rounds to
    // tens or hundreds.
    double mult = std::pow(10.0, precision);
    return std::round(value * mult) / mult;
}

int FlxMath::wrap(int value, int min, int max) {
    if (max < min) return min;
    // Computed in long long because the full int range holds 2^32 values.
    long long range = static_cast<long long>(max) - min + 1;
    long long offset = (static_cast<long long>(value) - min) % range;
    // The remainder takes the sign of the dividend: wrapping -1 into 0..4 gives offset -1, then 4.
    if (offset < 0) offset += range;
    return static_cast<int>(min + offset);
}

bool FlxMath::equal(double a, double b, double diff) { return std::abs(a - b) <= diff; }

int FlxMath::signOf(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

} // namespace flixel
