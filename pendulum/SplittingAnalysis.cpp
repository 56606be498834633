#include "pendulum/SplittingAnalysis.h"

#include "pendulum/Polynomial.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// An element of the free algebra on D (bit 0) and B (bit 1) cut after degree maxCheckedOrder: the
// coefficient of every word of degree d sits at 2^d - 1 + (the word's letters as bits, first
// letter highest).
constexpr int topDegree = maxCheckedOrder;
constexpr int wordCount = (1 << (topDegree + 1)) - 1;

// The place of word `w` of degree d.
size_t at(int degree, int word)
{
    return static_cast<size_t>((1 << degree) - 1) + static_cast<size_t>(word);
}

struct Series {
    std::vector<double> c = std::vector<double>(wordCount, 0.0);
};

Series multiplied(const Series& x, const Series& y)
{
    Series r;
    for (int dx = 0; dx <= topDegree; ++dx)
        for (int wx = 0; wx < (1 << dx); ++wx) {
            const double a = x.c[at(dx, wx)];
            if (a == 0.0)
                continue;
            for (int dy = 0; dx + dy <= topDegree; ++dy)
                for (int wy = 0; wy < (1 << dy); ++wy) {
                    const double b = y.c[at(dy, wy)];
                    if (b != 0.0)
                        r.c[at(dx + dy, (wx << dy) | wy)] += a * b;
                }
        }
    return r;
}

// exp(x L) for the letter L: the words L^k with x^k / k!.
Series exponential(double x, int letter)
{
    Series r;
    double term = 1.0;
    int word = 0;
    for (int k = 0; k <= topDegree; ++k) {
        r.c[at(k, word)] = term;
        term *= x / (k + 1);
        word = (word << 1) | letter;
    }
    return r;
}

// log(1 + X) = X - X^2/2 + X^3/3 - ..., X without a constant term, so that the series ends.
Series logarithm(const Series& one)
{
    Series x = one;
    x.c[0] = 0.0;
    Series result;
    Series power = x;
    for (int k = 1; k <= topDegree; ++k) {
        const double factor = (k % 2 == 1 ? 1.0 : -1.0) / k;
        for (int i = 0; i < wordCount; ++i)
            result.c[static_cast<size_t>(i)] += factor * power.c[static_cast<size_t>(i)];
        power = multiplied(power, x);
    }
    return result;
}

// The step's operators in order, zeros left out and neighbours of one kind merged.
std::vector<std::pair<int, double>> operators(const SplittingScheme& s)
{
    std::vector<std::pair<int, double>> ops;
    const auto add = [&](int letter, double x) {
        if (x == 0.0)
            return;
        if (!ops.empty() && ops.back().first == letter)
            ops.back().second += x;
        else
            ops.emplace_back(letter, x);
    };
    for (int i = 0; i < s.stages; ++i) {
        add(1, s.kick[i]);
        add(0, s.drift[i]);
    }
    return ops;
}

// The 2 x 2 matrix of polynomials in y.
struct PolynomialMatrix {
    std::array<std::array<Coefficients, 2>, 2> m;
};

PolynomialMatrix times(const PolynomialMatrix& x, const PolynomialMatrix& y)
{
    PolynomialMatrix r;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            r.m[i][j] = sum(product(x.m[i][0], y.m[0][j]), product(x.m[i][1], y.m[1][j]));
    return r;
}

}  // namespace

OrderReport splittingOrder(const SplittingScheme& s)
{
    Series step;
    step.c[0] = 1.0;
    double size = 0.0;  // the sum of |coefficients|: words of degree d are sums of products of d
    for (int i = 0; i < s.stages; ++i) {
        step = multiplied(step, exponential(s.kick[i], 1));
        step = multiplied(step, exponential(s.drift[i], 0));
        size += std::fabs(s.kick[i]) + std::fabs(s.drift[i]);
    }
    const Series log = logarithm(step);
    OrderReport report;
    bool allSoFar = true;
    for (int d = 1; d <= topDegree; ++d) {
        OrderResidual r;
        r.order = d;
        r.conditions = 1 << d;
        for (int w = 0; w < (1 << d); ++w) {
            double value = log.c[at(d, w)];
            if (d == 1)
                value -= 1.0;  // D and B themselves, once each
            r.largest = std::max(r.largest, std::fabs(value));
        }
        // the round-off of sums of products of d coefficients
        r.satisfied = r.largest <= 1e-12 * std::max(1.0, std::pow(size, d));
        allSoFar = allSoFar && r.satisfied;
        if (allSoFar)
            report.order = d;
        report.orders.push_back(r);
    }
    return report;
}

bool isSymmetric(const SplittingScheme& s)
{
    const std::vector<std::pair<int, double>> ops = operators(s);
    for (size_t i = 0, j = ops.size(); i < j--; ++i)
        if (ops[i].first != ops[j].first ||
            std::fabs(ops[i].second - ops[j].second) > 1e-12 * std::max(1.0, std::fabs(ops[i].second)))
            return false;
    return true;
}

double splittingStabilityInterval(const SplittingScheme& s)
{
    PolynomialMatrix m;
    m.m[0][0] = m.m[1][1] = {1.0};
    m.m[0][1] = m.m[1][0] = {0.0};
    for (int i = 0; i < s.stages; ++i) {
        PolynomialMatrix kick;
        kick.m[0][0] = kick.m[1][1] = {1.0};
        kick.m[0][1] = {0.0};
        kick.m[1][0] = {0.0, -s.kick[i]};
        PolynomialMatrix drift;
        drift.m[0][0] = drift.m[1][1] = {1.0};
        drift.m[0][1] = {0.0, s.drift[i]};
        drift.m[1][0] = {0.0};
        m = times(drift, times(kick, m));
    }
    // the trace is even in y (M(-y) is M(y) seen with omega's sign turned): a polynomial in u = y^2
    const Coefficients trace = sum(m.m[0][0], m.m[1][1]);
    Coefficients inU;
    for (size_t k = 0; k < trace.size(); k += 2)
        inU.push_back(trace[k]);
    Coefficients size = inU;
    for (double& c : size)
        c = std::fabs(c);
    std::vector<double> breaks = positiveRealRoots(sum(inU, {2.0}, -1.0));
    for (double u : positiveRealRoots(sum(inU, {2.0})))
        breaks.push_back(u);
    const double u = reachFromZero(breaks, [&](double at) {
        return std::fabs(valueAt(inU, at)) <= 2.0 + 1e-10 * valueAt(size, at);
    });
    return std::sqrt(u);
}
