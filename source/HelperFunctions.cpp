#include "HelperFunctions.h"

#include <cmath>

double HelperFunctions::truncateFloat(double number, double precision) {
    // Kept in double so a large scaled value cannot overflow a 32-bit integer.
    double scale = std::pow(10.0, precision);
    return std::floor(number * scale + 0.5) / scale;
}
