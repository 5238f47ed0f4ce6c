#pragma once

class HelperFunctions {
public:
    // Rounds to `precision` decimals: floor(number * 10^precision + 0.5) / 10^precision.
    static double truncateFloat(double number, double precision);
};
