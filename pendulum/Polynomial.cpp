/*
 * Polynomials are stored as real coefficients, lowest power first, and this code provides
 * arithmetic on them, root finding and plain-text output. Horner evaluation underlies the rest:
 * roots calls it on the polynomial and its derivative at each Aberth-Ehrlich iterate.
 * positiveRealRoots filters that complex output down to the near-real positive roots, which
 * callers can pass to reachFromZero as breakpoints. formatted writes each nonzero term, trying a
 * small exact fraction by continued fractions before falling back to six significant digits.
 */
#include "pendulum/Polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

double valueAt(const Coefficients& p, double x)
{
    double v = 0.0;
    // Horner's rule works from the top coefficient down; an empty vector evaluates to 0.
    for (size_t k = p.size(); k-- > 0;)
        v = v * x + p[k];
    return v;
}

std::complex<double> valueAt(const Coefficients& p, std::complex<double> z)
{
    std::complex<double> v = 0.0;
    for (size_t k = p.size(); k-- > 0;)
        v = v * z + p[k];
    return v;
}

Coefficients product(const Coefficients& p, const Coefficients& q)
{
    // Degrees add, so the sizes add less one; an empty factor is the zero polynomial, returned
    // empty.
    if (p.empty() || q.empty())
        return {};
    Coefficients r(p.size() + q.size() - 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j)
            r[i + j] += p[i] * q[j];
    return r;
}

Coefficients sum(const Coefficients& p, const Coefficients& q, double qFactor)
{
    // The result has the longer length; zero top coefficients left by cancellation stay, for
    // cleaned to drop.
    Coefficients r(std::max(p.size(), q.size()), 0.0);
    for (size_t i = 0; i < p.size(); ++i)
        r[i] += p[i];
    for (size_t i = 0; i < q.size(); ++i)
        r[i] += qFactor * q[i];
    return r;
}

Coefficients cleaned(Coefficients p, const Coefficients& size, double relative)
{
    // A coefficient past the end of `size` is compared with 0, so it is cleared only if it is
    // already exactly zero.
    for (size_t k = 0; k < p.size(); ++k)
        if (std::fabs(p[k]) <= relative * (k < size.size() ? size[k] : 0.0))
            p[k] = 0.0;
    while (!p.empty() && p.back() == 0.0)
        p.pop_back();
    return p;
}

int degree(const Coefficients& p)
{
    for (size_t k = p.size(); k-- > 0;)
        if (p[k] != 0.0)
            return static_cast<int>(k);
    return -1;
}

std::vector<std::complex<double>> roots(const Coefficients& polynomial)
{
    using Complex = std::complex<double>;
    Coefficients p = polynomial;
    while (!p.empty() && p.back() == 0.0)
        p.pop_back();
    std::vector<Complex> found;
    // roots at 0, exactly
    size_t zeros = 0;
    // The +1 keeps at least one coefficient: {0, 0, 3} gives two roots at 0 and leaves p = {3}, n
    // = 0, which returns at once.
    while (zeros + 1 < p.size() && p[zeros] == 0.0)
        ++zeros;
    found.assign(zeros, Complex(0.0));
    if (zeros > 0)
        p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(zeros));
    const int n = static_cast<int>(p.size()) - 1;
    // A constant or empty input has no further roots.
    if (n < 1)
        return found;

    // The derivative holds k p_k at index k-1. With the zero roots removed, p[0] is nonzero, so
    // the starting radius |p0/pn|^(1/n), the roots' geometric-mean size, is positive.
    Coefficients derivative(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k)
        derivative[static_cast<size_t>(k - 1)] = k * p[static_cast<size_t>(k)];
    // start on a circle of the roots' geometric mean size, the points turned off the real axis
    const double radius = std::pow(std::fabs(p[0] / p[static_cast<size_t>(n)]), 1.0 / n);
    std::vector<Complex> z(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        z[static_cast<size_t>(k)] = std::polar(radius, 2.0 * M_PI * (k + 0.25) / n + 0.4);
    // Each iterate is updated in place, so later roots in a sweep see the earlier ones' new
    // positions. Sweeps stop when no root moves more than 1e-15 relative to max(1, |z|), or after
    // 500, returning the roots as they stand.
    for (int iteration = 0; iteration < 500; ++iteration) {
        double largestMove = 0.0;
        for (int k = 0; k < n; ++k) {
            Complex& zk = z[static_cast<size_t>(k)];
            const Complex value = valueAt(p, zk);
            if (value == 0.0)
                continue;
            const Complex ratio = value / valueAt(derivative, zk);
            Complex repulsion = 0.0;
            for (int j = 0; j < n; ++j)
                if (j != k)
                    repulsion += 1.0 / (zk - z[static_cast<size_t>(j)]);
            // Newton's ratio p/p' is divided by 1 minus the ratio times the sum of 1/(z_k - z_j),
            // which pushes z_k away from the other approximations.
            const Complex move = ratio / (1.0 - ratio * repulsion);
            // A non-finite move, as where p' is zero, leaves z_k unchanged for this sweep.
            if (!std::isfinite(move.real()) || !std::isfinite(move.imag()))
                continue;
            zk -= move;
            largestMove = std::max(largestMove, std::abs(move) / std::max(1.0, std::abs(zk)));
        }
        if (largestMove < 1e-15)
            break;
    }
    found.insert(found.end(), z.begin(), z.end());
    return found;
}

std::vector<double> positiveRealRoots(const Coefficients& p)
{
    std::vector<double> real;
    // The real part must be strictly positive, so roots at 0 are never included.
    for (const std::complex<double>& r : roots(p))
        // a multiple root's cluster strays off the axis by about the root of round-off
        if (r.real() > 0.0 && std::fabs(r.imag()) <= 1e-6 * std::max(1.0, std::abs(r)))
            real.push_back(r.real());
    std::sort(real.begin(), real.end());
    return real;
}

double reachFromZero(std::vector<double> breakpoints, const std::function<bool(double)>& holds)
{
    // Take holds(x) = x < 3 and breakpoints {3, 1}: the probe at 0.5 passes, so from = 1; the
    // probe at 2 passes, so from = 3; the probe at 7 fails, so the result is 3.
    std::sort(breakpoints.begin(), breakpoints.end());
    double from = 0.0;
    for (double x : breakpoints) {
        // Duplicates and breakpoints at or below the current start are skipped, so each open
        // interval is probed once.
        if (!(x > from))
            continue;
        if (!holds(0.5 * (from + x)))
            return from;
        from = x;
    }
    // With no positive breakpoints this single probe is at 1.
    return holds(2.0 * from + 1.0) ? std::numeric_limits<double>::infinity() : from;
}

namespace {

// p / q with q up to 10^5 when x is that fraction to round-off, by its continued fraction.
bool asFraction(double x, long& numerator, long& denominator)
{
    double rest = std::fabs(x);
    // h0/k0 is the latest convergent and h1/k1 the one before; the seeds make the first convergent
    // a/1.
    long h0 = 1, h1 = 0, k0 = 0, k1 = 1;  // convergents h/k
    for (int i = 0; i < 20; ++i) {
        const double whole = std::floor(rest);
        if (whole > 1e9)
            return false;
        const long a = static_cast<long>(whole);
        const long h = a * h0 + h1;
        const long k = a * k0 + k1;
        if (k > 100000)
            return false;
        h1 = h0;
        h0 = h;
        k1 = k0;
        k0 = k;
        // The first convergent within 1e-12 of |x| (relative to max(1, |x|)) is accepted; for 0.5
        // the convergents are 0/1, then 1/2, which matches.
        if (std::fabs(std::fabs(x) - static_cast<double>(h) / static_cast<double>(k)) <= 1e-12 * std::max(1.0, std::fabs(x))) {
            numerator = x < 0.0 ? -h : h;
            denominator = k;
            return true;
        }
        // A fractional part of nearly zero ends the expansion without a match.
        if (rest - whole < 1e-15)
            return false;
        rest = 1.0 / (rest - whole);
    }
    return false;
}

}  // namespace

std::string formatted(const Coefficients& p, const char* variable)
{
    std::string text;
    for (size_t k = 0; k < p.size(); ++k) {
        if (p[k] == 0.0)
            continue;
        const bool negative = p[k] < 0.0;
        std::string power = k == 0 ? "" : k == 1 ? variable : std::string(variable) + "^" + std::to_string(k);
        std::string term;
        long n = 0;
        long d = 1;
        char number[40];
        if (asFraction(std::fabs(p[k]), n, d)) {
            // A numerator of 1 is dropped before a power, and the denominator follows the whole
            // term, so 1.5 at k = 1 gives 3 z/2.
            const std::string top = n == 1 && k > 0 ? power : std::to_string(n) + (k > 0 ? " " + power : "");
            term = d == 1 ? top : top + "/" + std::to_string(d);
        } else {
            std::snprintf(number, sizeof number, "%.6g", std::fabs(p[k]));
            term = k > 0 ? std::string(number) + " " + power : number;
        }
        // The sign comes off the magnitude: the first term gets a bare minus and later ones join
        // with " - " or " + ", so {0, -2, 1} gives -2 z + z^2.
        if (text.empty())
            text = negative ? "-" + term : term;
        else
            text += (negative ? " - " : " + ") + term;
    }
    return text.empty() ? "0" : text;
}
