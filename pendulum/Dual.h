#pragma once
#include <cmath>

// A number that carries its derivatives with respect to the two components of a start state
// (theta0, omega0) through every operation: forward-mode differentiation. Running a step function
// on Duals seeded with the unit directions gives the step map's Jacobian
//
//     J = [ d theta1 / d theta0   d theta1 / d omega0 ]
//         [ d omega1 / d theta0   d omega1 / d omega0 ]
//
// to round-off, with no formula derived by hand: the variational equations carried through the
// step's own arithmetic. The value part follows exactly the double arithmetic of the same step.
struct Dual {
    double value = 0.0;
    double d[2] = {0.0, 0.0};  // d value / d theta0, d value / d omega0

    Dual() = default;
    // A constant: no dependence on the start state.
    Dual(double v) : value(v) {}  // NOLINT(google-explicit-constructor): constants mix freely
    Dual(double v, double dTheta, double dOmega) : value(v), d{dTheta, dOmega} {}
};

inline Dual operator+(const Dual& a, const Dual& b)
{
    return {a.value + b.value, a.d[0] + b.d[0], a.d[1] + b.d[1]};
}
inline Dual operator-(const Dual& a, const Dual& b)
{
    return {a.value - b.value, a.d[0] - b.d[0], a.d[1] - b.d[1]};
}
inline Dual operator-(const Dual& a)
{
    return {-a.value, -a.d[0], -a.d[1]};
}
inline Dual operator*(const Dual& a, const Dual& b)
{
    return {a.value * b.value, a.d[0] * b.value + a.value * b.d[0], a.d[1] * b.value + a.value * b.d[1]};
}
inline Dual operator/(const Dual& a, const Dual& b)
{
    const double q = a.value / b.value;
    return {q, (a.d[0] - q * b.d[0]) / b.value, (a.d[1] - q * b.d[1]) / b.value};
}
// Scalars on either side, so that constants keep the double arithmetic's grouping.
inline Dual operator+(const Dual& a, double b) { return {a.value + b, a.d[0], a.d[1]}; }
inline Dual operator+(double a, const Dual& b) { return {a + b.value, b.d[0], b.d[1]}; }
inline Dual operator-(const Dual& a, double b) { return {a.value - b, a.d[0], a.d[1]}; }
inline Dual operator-(double a, const Dual& b) { return {a - b.value, -b.d[0], -b.d[1]}; }
inline Dual operator*(const Dual& a, double b) { return {a.value * b, a.d[0] * b, a.d[1] * b}; }
inline Dual operator*(double a, const Dual& b) { return {a * b.value, a * b.d[0], a * b.d[1]}; }
inline Dual operator/(const Dual& a, double b) { return {a.value / b, a.d[0] / b, a.d[1] / b}; }

inline Dual& operator+=(Dual& a, const Dual& b) { return a = a + b; }
inline Dual& operator-=(Dual& a, const Dual& b) { return a = a - b; }

inline Dual sin(const Dual& a)
{
    const double c = std::cos(a.value);
    return {std::sin(a.value), c * a.d[0], c * a.d[1]};
}
inline Dual cos(const Dual& a)
{
    const double s = -std::sin(a.value);
    return {std::cos(a.value), s * a.d[0], s * a.d[1]};
}

// The value part, for the decisions a step takes (Newton's stopping test): a Dual run decides as
// the double run does.
inline double valueOf(double x) { return x; }
inline double valueOf(const Dual& x) { return x.value; }
