#include "pendulum/StabilityFunction.h"

#include <cmath>
#include <limits>

namespace {

// Round-off left by terms that cancel, relative to the terms' size.
constexpr double cancelled = 1e-12;

double binomial(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// |p(iy)|^2 as a polynomial in u = y^2: with p(iy) = E(u) + i y O(u), E and O from the even and
// the odd coefficients of p with alternating signs, |p(iy)|^2 = E(u)^2 + u O(u)^2.
Coefficients squaredModulusOnImaginaryAxis(const Coefficients& p)
{
    Coefficients even;
    Coefficients odd;
    for (size_t k = 0; k < p.size(); ++k) {
        const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0;
        (k % 2 == 0 ? even : odd).push_back(sign * p[k]);
    }
    return sum(product(even, even), product({0.0, 1.0}, product(odd, odd)));
}

Coefficients absolute(Coefficients p)
{
    for (double& c : p)
        c = std::fabs(c);
    return p;
}

// p(-v) as a polynomial in v.
Coefficients reflected(Coefficients p)
{
    for (size_t k = 1; k < p.size(); k += 2)
        p[k] = -p[k];
    return p;
}

}  // namespace

StabilityFunction stabilityFunction(const ButcherTableau& t)
{
    const int s = t.stages;
    // Q(z) = det(I - z A) = z^s chi(1 / z), chi(lambda) = det(lambda I - A) = sum_k c_k lambda^k,
    // whose coefficients the Faddeev-LeVerrier recurrence gives: M_1 = I, c_(s-k) = -tr(A M_k) / k,
    // M_(k+1) = A M_k + c_(s-k) I. For an explicit method every trace is exactly 0.
    std::vector<double> chi(static_cast<size_t>(s + 1), 0.0);
    chi[static_cast<size_t>(s)] = 1.0;
    std::vector<std::vector<double>> m(static_cast<size_t>(s), std::vector<double>(static_cast<size_t>(s), 0.0));
    for (int i = 0; i < s; ++i)
        m[static_cast<size_t>(i)][static_cast<size_t>(i)] = 1.0;
    for (int k = 1; k <= s; ++k) {
        std::vector<std::vector<double>> am = m;
        double trace = 0.0;
        for (int i = 0; i < s; ++i)
            for (int j = 0; j < s; ++j) {
                double v = 0.0;
                for (int l = 0; l < s; ++l)
                    v += t.a[i][l] * m[static_cast<size_t>(l)][static_cast<size_t>(j)];
                am[static_cast<size_t>(i)][static_cast<size_t>(j)] = v;
                if (i == j)
                    trace += v;
            }
        const double c = -trace / k;
        chi[static_cast<size_t>(s - k)] = c;
        for (int i = 0; i < s; ++i)
            am[static_cast<size_t>(i)][static_cast<size_t>(i)] += c;
        m = am;
    }
    Coefficients q(static_cast<size_t>(s + 1));
    Coefficients qSize(static_cast<size_t>(s + 1));
    double rowSum = 0.0;
    for (int i = 0; i < s; ++i) {
        double r = 0.0;
        for (int j = 0; j < s; ++j)
            r += std::fabs(t.a[i][j]);
        rowSum = std::max(rowSum, r);
    }
    for (int j = 0; j <= s; ++j) {
        q[static_cast<size_t>(j)] = chi[static_cast<size_t>(s - j)];
        // the size of a sum of the j x j principal minors of A
        qSize[static_cast<size_t>(j)] = binomial(s, j) * std::pow(rowSum, j);
    }

    // R's Taylor coefficients r_0 = 1, r_k = b^T A^(k-1) 1, and P = Q R cut after z^s (exact: P has
    // degree s at most).
    Coefficients r(static_cast<size_t>(s + 1));
    Coefficients rSize(static_cast<size_t>(s + 1));
    r[0] = rSize[0] = 1.0;
    std::vector<double> v(static_cast<size_t>(s), 1.0);
    std::vector<double> vSize(static_cast<size_t>(s), 1.0);
    for (int k = 1; k <= s; ++k) {
        for (int i = 0; i < s; ++i) {
            r[static_cast<size_t>(k)] += t.b[i] * v[static_cast<size_t>(i)];
            rSize[static_cast<size_t>(k)] += std::fabs(t.b[i]) * vSize[static_cast<size_t>(i)];
        }
        std::vector<double> next(static_cast<size_t>(s), 0.0);
        std::vector<double> nextSize(static_cast<size_t>(s), 0.0);
        for (int i = 0; i < s; ++i)
            for (int j = 0; j < s; ++j) {
                next[static_cast<size_t>(i)] += t.a[i][j] * v[static_cast<size_t>(j)];
                nextSize[static_cast<size_t>(i)] += std::fabs(t.a[i][j]) * vSize[static_cast<size_t>(j)];
            }
        v = next;
        vSize = nextSize;
    }
    q = cleaned(q, qSize, cancelled);
    Coefficients p = product(q, r);
    Coefficients pSize = product(absolute(q), rSize);
    p.resize(static_cast<size_t>(s) + 1);
    pSize.resize(static_cast<size_t>(s) + 1);
    return {cleaned(p, pSize, cancelled), q};
}

std::complex<double> valueAt(const StabilityFunction& r, std::complex<double> z)
{
    return valueAt(r.numerator, z) / valueAt(r.denominator, z);
}

StabilityIntervals stabilityIntervals(const StabilityFunction& r)
{
    const Coefficients& p = r.numerator;
    const Coefficients& q = r.denominator;
    StabilityIntervals result;

    // Imaginary axis: |Q(iy)|^2 - |P(iy)|^2 >= 0, a polynomial in u = y^2. Where it vanishes
    // identically (|R(iy)| = 1, as for the symplectic Gauss methods) every y is stable.
    const Coefficients qq = squaredModulusOnImaginaryAxis(q);
    const Coefficients pp = squaredModulusOnImaginaryAxis(p);
    const Coefficients size = sum(squaredModulusOnImaginaryAxis(absolute(q)), squaredModulusOnImaginaryAxis(absolute(p)));
    const Coefficients margin = cleaned(sum(qq, pp, -1.0), size, 1e-10);
    const double u = reachFromZero(positiveRealRoots(margin), [&](double at) {
        return valueAt(margin, at) >= -1e-10 * valueAt(size, at);
    });
    result.imaginary = std::sqrt(u);

    // Negative real axis, x = -v: |P(-v)| <= |Q(-v)|, changing only where P = Q or P = -Q.
    const Coefficients pr = reflected(p);
    const Coefficients qr = reflected(q);
    std::vector<double> breaks = positiveRealRoots(sum(qr, pr, -1.0));
    for (double x : positiveRealRoots(sum(qr, pr)))
        breaks.push_back(x);
    result.negativeReal = reachFromZero(breaks, [&](double v) {
        const double bound = 1e-10 * (valueAt(absolute(pr), v) + valueAt(absolute(qr), v));
        return std::fabs(valueAt(pr, v)) <= std::fabs(valueAt(qr, v)) + bound;
    });

    // A-stable: the whole imaginary axis stable and every pole in the right half-plane.
    result.aStable = std::isinf(result.imaginary);
    for (const std::complex<double>& pole : roots(q))
        if (!(pole.real() > 1e-12 * std::abs(pole)))
            result.aStable = false;
    return result;
}

std::string formatted(const StabilityFunction& r)
{
    if (degree(r.denominator) <= 0)
        return formatted(r.numerator, "z");
    // parentheses around a sum only
    const auto part = [](const Coefficients& p) {
        int terms = 0;
        for (double c : p)
            terms += c != 0.0;
        return terms > 1 ? "(" + formatted(p, "z") + ")" : formatted(p, "z");
    };
    return part(r.numerator) + " / " + part(r.denominator);
}
