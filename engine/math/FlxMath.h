#pragma once

namespace flixel {

// Small numeric helpers.
class FlxMath {
public:
    static constexpr double EPSILON = 0.0000001;
    static constexpr int MAX_VALUE_INT = 0x7FFFFFFF;
    static constexpr int MIN_VALUE_INT = -0x7FFFFFFF - 1;

    // Maps value from the range start1..stop1 onto start2..stop2 (not clamped).
    static double remapToRange(double value, double start1, double stop1, double start2,
                               double stop2);
    // a + (b - a) * ratio.
    static double lerp(double a, double b, double ratio);
    // value kept within min..max (when min > max, max wins).
    static double bound(double value, double min, double max);
    static bool inBounds(double value, double min, double max);
    // Rounded to `precision` decimals, halves away from zero.
    static double roundDecimal(double value, int precision);
    // Keeps value in min..max by wrapping around (both ends included).
    static int wrap(int value, int min, int max);
    static bool equal(double a, double b, double diff = EPSILON);
    // -1, 0 or 1.
    static int signOf(double value);
    static bool isOdd(int n) { return (n & 1) != 0; }
    static bool isEven(int n) { return (n & 1) == 0; }
};

} // namespace flixel
