#pragma once
#include "pendulum/ButcherTableau.h"
#include "pendulum/Polynomial.h"

#include <complex>
#include <string>

// Linear stability of a Runge-Kutta method: on y' = lambda y one step multiplies y by R(z),
// z = h lambda,
//
//     R(z) = 1 + z b^T (I - z A)^-1 1 = P(z) / Q(z),
//     Q(z) = det(I - z A),   P(z) = det(I - z A + z 1 b^T),
//
// and the motion stays bounded where |R(z)| <= 1. The small swings of the pendulum have
// lambda = +-i omega0 (omega0 = sqrt(g / L)), so the stretch of the imaginary axis from 0 on which
// |R(iy)| <= 1, up to y*, gives the largest step h* = y* / omega0 for which they stay bounded.
// A-stable: |R(z)| <= 1 on the whole left half-plane (no pole there, and |R(iy)| <= 1 for all y).

struct StabilityFunction {
    Coefficients numerator;    // P, lowest power first, round-off traces of cancelled terms removed
    Coefficients denominator;  // Q; 1 for an explicit method
};

StabilityFunction stabilityFunction(const ButcherTableau& t);
std::complex<double> valueAt(const StabilityFunction& r, std::complex<double> z);

struct StabilityIntervals {
    double imaginary = 0.0;     // y*: |R(iy)| <= 1 for 0 <= y <= y*; infinity on the whole axis
    double negativeReal = 0.0;  // x*: |R(x)| <= 1 for -x* <= x <= 0; infinity likewise
    bool aStable = false;
};

StabilityIntervals stabilityIntervals(const StabilityFunction& r);

// "1 + z + z^2/2" for an explicit method, "(1 + z/2) / (1 - z/2)" for an implicit one.
std::string formatted(const StabilityFunction& r);
