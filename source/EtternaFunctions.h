#pragma once

// The timing-weighted accuracy curve and the error-function approximation it needs.
class EtternaFunctions {
public:
    // Error-function coefficients (Abramowitz and Stegun 7.1.26).
    static constexpr double a1 = 0.254829592;
    static constexpr double a2 = -0.284496736;
    static constexpr double a3 = 1.421413741;
    static constexpr double a4 = -1.453152027;
    static constexpr double a5 = 1.061405429;
    static constexpr double p = 0.3275911;

    // Accuracy weight of a timing difference d (ms) at timing scale s: 1 up to 5 s ms, falling
    // smoothly through 0 at 65 s^0.75 ms, down to -5.5 from 180 s ms on.
    static double wife3(double d, double s);
    static double erf(double x);
};
