#pragma once
#include <complex>
#include <functional>
#include <string>
#include <vector>

// Polynomials with real coefficients, lowest power first: p(x) = c[0] + c[1] x + c[2] x^2 + ...
// What the stability analysis needs of them: values, products, all roots, and the stretch from 0
// over which a quantity made of them stays within its bound.
using Coefficients = std::vector<double>;

double valueAt(const Coefficients& p, double x);
std::complex<double> valueAt(const Coefficients& p, std::complex<double> z);
Coefficients product(const Coefficients& p, const Coefficients& q);
Coefficients sum(const Coefficients& p, const Coefficients& q, double qFactor = 1.0);
// Sets to zero the coefficients within `relative` of their size (`size`, coefficient by
// coefficient), where round-off leaves a trace of a term that cancels; drops zeros at the top.
Coefficients cleaned(Coefficients p, const Coefficients& size, double relative);
// The degree, -1 for the zero polynomial.
int degree(const Coefficients& p);

// All complex roots, by the Aberth-Ehrlich iteration (simultaneous Newton steps, each root kept
// apart from the others); multiple roots come out as close clusters.
std::vector<std::complex<double>> roots(const Coefficients& p);
// The positive real roots, ascending: roots whose imaginary part is within round-off of 0.
std::vector<double> positiveRealRoots(const Coefficients& p);

// The largest X with holds(x) for every 0 < x <= X, where holds changes only at the breakpoints
// (the roots of what it tests): it is tested once between each two and once beyond the last.
// Infinity when it holds everywhere, 0 when it fails right after 0.
double reachFromZero(std::vector<double> breakpoints, const std::function<bool(double)>& holds);

// "1 + z + z^2/2 + z^3/6": coefficients near a fraction with a small denominator written as one,
// the others to six significant digits.
std::string formatted(const Coefficients& p, const char* variable);
