#include "pendulum/MethodAnalysis.h"
#include "pendulum/Methods.h"
#include "pendulum/RootedTrees.h"
#include "pendulum/SplittingAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

// The analysis of a method from its coefficients: the rooted trees, the order conditions, the
// stability function and its intervals, and for the splitting methods their order, symmetry and
// stability on the harmonic oscillator. Known tableaux give their textbook values, and the
// stability intervals agree with a plain scan of the one-step factor computed another way.

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

ButcherTableau classicalRungeKutta()
{
    return {4, {{0.0}, {0.5}, {0.0, 0.5}, {0.0, 0.0, 1.0}}, {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6}, {0.0, 0.5, 0.5, 1.0}};
}

ButcherTableau gaussLegendre(int stages)
{
    const double r3 = std::sqrt(3.0);
    const double r15 = std::sqrt(15.0);
    if (stages == 2)
        return {2, {{0.25, 0.25 - r3 / 6}, {0.25 + r3 / 6, 0.25}}, {0.5, 0.5}, {0.5 - r3 / 6, 0.5 + r3 / 6}};
    return {3,
            {{5.0 / 36, 2.0 / 9 - r15 / 15, 5.0 / 36 - r15 / 30},
             {5.0 / 36 + r15 / 24, 2.0 / 9, 5.0 / 36 - r15 / 24},
             {5.0 / 36 + r15 / 30, 2.0 / 9 + r15 / 15, 5.0 / 36}},
            {5.0 / 18, 4.0 / 9, 5.0 / 18},
            {0.5 - r15 / 10, 0.5, 0.5 + r15 / 10}};
}

ButcherTableau radauIIA2()
{
    return {2, {{5.0 / 12, -1.0 / 12}, {0.75, 0.25}}, {0.75, 0.25}, {1.0 / 3, 1.0}};
}

// The number of trees of each order, and Butcher's sum over them of alpha(t) = n! / (sigma gamma),
// the number of monotone labellings, which must come to (n - 1)!: both the densities and the
// symmetries enter it.
TEST(RootedTrees, CountsDensitiesAndSymmetries)
{
    const int counts[] = {0, 1, 1, 2, 4, 9, 20, 48};
    double factorial = 1.0;  // (n - 1)!
    for (int n = 1; n <= maxTreeOrder; ++n) {
        SCOPED_TRACE(n);
        int trees = 0;
        double labellings = 0.0;
        double nFactorial = factorial * n;
        for (const RootedTree& t : rootedTrees())
            if (t.order == n) {
                ++trees;
                labellings += nFactorial / (t.symmetry * t.density);
                for (int child : t.children)
                    EXPECT_LT(rootedTrees()[static_cast<size_t>(child)].order, n);
            }
        EXPECT_EQ(trees, counts[n]);
        EXPECT_NEAR(labellings, factorial, 1e-9 * factorial);
        factorial = nFactorial;
    }
    // the bushy tree of order 3, [., .], and the tall one, [[.]]
    const RootedTree& bushy = rootedTrees()[2];
    const RootedTree& tall = rootedTrees()[3];
    EXPECT_EQ(bushy.children, (std::vector<int>{0, 0}));
    EXPECT_EQ(bushy.density, 3.0);
    EXPECT_EQ(bushy.symmetry, 2.0);
    EXPECT_EQ(tall.density, 6.0);
    EXPECT_EQ(tall.symmetry, 1.0);
}

TEST(OrderConditions, KnownTableauxHaveTheirOrders)
{
    ButcherTableau mistyped = classicalRungeKutta();
    mistyped.a[2][1] = 0.25;  // a32 copied as 1/4, c3 with it
    mistyped.c[2] = 0.25;
    struct Case {
        const char* name;
        ButcherTableau tableau;
        int order;
        bool symplectic;
        bool implicit;
    } cases[] = {
        {"explicit Euler", {1, {{0.0}}, {1.0}, {0.0}}, 1, false, false},
        {"Heun", {2, {{0.0}, {1.0}}, {0.5, 0.5}, {0.0, 1.0}}, 2, false, false},
        {"Kutta's third order", {3, {{0.0}, {0.5}, {-1.0, 2.0}}, {1.0 / 6, 2.0 / 3, 1.0 / 6}, {0.0, 0.5, 1.0}}, 3, false, false},
        {"classical RK4", classicalRungeKutta(), 4, false, false},
        {"RK4 with a32 mistyped", mistyped, 1, false, false},
        {"Dormand-Prince", methodInfo(Method::DormandPrince).scheme->tableau, 5, false, false},
        {"implicit midpoint", {1, {{0.5}}, {1.0}, {0.5}}, 2, true, true},
        {"Gauss-Legendre 2", gaussLegendre(2), 4, true, true},
        {"Gauss-Legendre 3", gaussLegendre(3), 6, true, true},  // the highest order checked
        {"Radau IIA 2", radauIIA2(), 3, false, true},
        {"inconsistent", {1, {{0.0}}, {0.9}, {0.0}}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodAnalysis a = analyseMethod(rungeKuttaScheme(c.tableau));
        EXPECT_EQ(a.order, c.order);
        EXPECT_EQ(a.symplectic, c.symplectic);
        EXPECT_EQ(a.implicit, c.implicit);
        ASSERT_EQ(a.orders.orders.size(), 6u);
        for (const OrderResidual& r : a.orders.orders) {
            SCOPED_TRACE(r.order);
            // the conditions of each order hold up to the order and fail at the next
            if (r.order <= c.order) {
                EXPECT_TRUE(r.satisfied) << r.largest;
            }
            if (r.order == c.order + 1) {
                EXPECT_FALSE(r.satisfied);
                EXPECT_GT(r.largest, 1e-6);
            }
        }
    }
    // The mistyped coefficient shows in the second-order condition, sum b_i c_i = 1/2:
    // 1/3 * 1/2 + 1/3 * 1/4 + 1/6 = 5/12, a residual of 1/12.
    EXPECT_NEAR(analyseMethod(rungeKuttaScheme(mistyped)).orders.orders[1].largest, 1.0 / 12, 1e-15);
}

// The leading error term's size, as the tables of Dormand and Prince give it for the classical
// method (||tau(5)||_2 = 1.45e-2) and as Butcher's tree sums give it for forward Euler (one tree,
// [.], with tau = (0 - 1/2) / 1).
TEST(OrderConditions, PrincipalErrorNorms)
{
    EXPECT_NEAR(analyseMethod(rungeKuttaScheme(classicalRungeKutta())).principalErrorNorm, 1.4505e-2, 1e-6);
    EXPECT_NEAR(analyseMethod(rungeKuttaScheme({1, {{0.0}}, {1.0}, {0.0}})).principalErrorNorm, 0.5, 1e-15);
}

// |R(iy)| by R(z) = 1 + z b^T (I - z A)^-1 1 solved directly, and the end of the stretch from 0 on
// which it stays at most 1, by a fine scan: an independent account of the imaginary interval.
double scannedImaginaryInterval(const ButcherTableau& t, double upTo)
{
    const int s = t.stages;
    for (double y = 1e-3; y <= upTo; y += 1e-4) {
        const std::complex<double> z(0.0, y);
        // (I - z A) k = 1 by Gaussian elimination
        std::complex<double> m[16][17];
        for (int i = 0; i < s; ++i) {
            for (int j = 0; j < s; ++j)
                m[i][j] = (i == j ? 1.0 : 0.0) - z * t.a[i][j];
            m[i][s] = 1.0;
        }
        for (int k = 0; k < s; ++k)
            for (int i = k + 1; i < s; ++i) {
                const std::complex<double> f = m[i][k] / m[k][k];
                for (int j = k; j <= s; ++j)
                    m[i][j] -= f * m[k][j];
            }
        std::complex<double> k[16];
        for (int i = s - 1; i >= 0; --i) {
            k[i] = m[i][s];
            for (int j = i + 1; j < s; ++j)
                k[i] -= m[i][j] * k[j];
            k[i] /= m[i][i];
        }
        std::complex<double> r = 1.0;
        for (int i = 0; i < s; ++i)
            r += z * t.b[i] * k[i];
        // a little above 1 is round-off where |R(iy)| = 1 on a whole stretch
        if (std::abs(r) > 1.0 + 1e-12)
            return y - 1e-4;
    }
    return inf;
}

TEST(StabilityFunction, BuiltInsStableStepsAndRegions)
{
    struct Case {
        const char* name;
        double imaginary;     // y*
        double negativeReal;  // x*
        bool aStable;
        const char* r;
    } cases[] = {
        {"midpoint", 0.0, 2.0, false, "1 + z + z^2/2"},
        {"rk4", 2.0 * std::sqrt(2.0), 2.785293563405282, false, "1 + z + z^2/2 + z^3/6 + z^4/24"},
        {"explicit-euler", 0.0, 2.0, false, "1 + z"},
        {"implicit-euler", inf, inf, true, "1 / (1 - z)"},
        {"implicit-midpoint", inf, inf, true, "(1 + z/2) / (1 - z/2)"},
        {"dopri5", 0.9971890086, 3.306567, false, "1 + z + z^2/2 + z^3/6 + z^4/24 + z^5/120 + z^6/600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodInfo* m = findMethod(c.name);
        ASSERT_NE(m, nullptr);
        const MethodAnalysis a = analyseMethod(*m->scheme);
        EXPECT_EQ(formatted(a.stability), c.r);
        // the interval's ends are roots found to round-off; the reference values to their digits
        if (std::isinf(c.imaginary)) {
            EXPECT_TRUE(std::isinf(a.intervals.imaginary));
        } else {
            EXPECT_NEAR(a.intervals.imaginary, c.imaginary, 1e-9);
        }
        if (std::isinf(c.negativeReal)) {
            EXPECT_TRUE(std::isinf(a.intervals.negativeReal));
        } else {
            EXPECT_NEAR(a.intervals.negativeReal, c.negativeReal, 1e-6);
        }
        EXPECT_EQ(a.intervals.aStable, c.aStable);
        EXPECT_EQ(a.stableImaginary, a.intervals.imaginary);
        // the scan finds the same end to its step
        const double scanned = scannedImaginaryInterval(m->scheme->tableau, 10.0);
        if (std::isinf(c.imaginary)) {
            EXPECT_TRUE(std::isinf(scanned));
        } else {
            EXPECT_NEAR(scanned, a.intervals.imaginary, 2e-3);
        }
    }
}

TEST(StabilityFunction, ImplicitTableaux)
{
    struct Case {
        const char* name;
        ButcherTableau tableau;
        const char* r;
        bool aStable;
    } cases[] = {
        {"Gauss-Legendre 2", gaussLegendre(2), "(1 + z/2 + z^2/12) / (1 - z/2 + z^2/12)", true},
        {"Radau IIA 2", radauIIA2(), "(1 + z/3) / (1 - 2 z/3 + z^2/6)", true},
        // Lobatto IIIA with two stages, whose first stage is explicit
        {"trapezoidal rule", {2, {{0.0, 0.0}, {0.5, 0.5}}, {0.5, 0.5}, {0.0, 1.0}}, "(1 + z/2) / (1 - z/2)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodAnalysis a = analyseMethod(rungeKuttaScheme(c.tableau));
        EXPECT_EQ(formatted(a.stability), c.r);
        EXPECT_EQ(a.intervals.aStable, c.aStable);
        EXPECT_EQ(std::isinf(a.intervals.imaginary), std::isinf(scannedImaginaryInterval(c.tableau, 10.0)));
    }
}

// trace M(y) of the kicks and drifts on the harmonic oscillator, multiplied out numerically, and
// the end of the stretch from 0 where |trace| <= 2, by a fine scan.
double scannedSplittingInterval(const SplittingScheme& s, double upTo)
{
    for (double y = 1e-3; y <= upTo; y += 1e-4) {
        double m[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
        for (int i = 0; i < s.stages; ++i) {
            // kick: omega -= k y theta, then drift: theta += d y omega
            for (int col = 0; col < 2; ++col) {
                m[1][col] -= s.kick[i] * y * m[0][col];
                m[0][col] += s.drift[i] * y * m[1][col];
            }
        }
        if (std::fabs(m[0][0] + m[1][1]) > 2.0 + 1e-12)
            return y - 1e-4;
    }
    return inf;
}

TEST(SplittingAnalysis, OrderSymmetryAndStability)
{
    const double w1 = 1.0 / (2.0 - std::cbrt(2.0));
    struct Case {
        const char* name;
        SplittingScheme scheme;
        int order;
        bool symmetric;
        double interval;  // y*, where known in closed form; NaN: from the scan only
    } cases[] = {
        {"semi-implicit Euler", {2, {0.0, 1.0}, {1.0, 0.0}}, 1, false, 2.0},
        {"the same, kick first", {1, {1.0}, {1.0}}, 1, false, 2.0},
        {"velocity Verlet", {2, {0.5, 0.5}, {1.0, 0.0}}, 2, true, 2.0},
        {"position Verlet", {2, {0.0, 1.0}, {0.5, 0.5}}, 2, true, 2.0},
        {"Forest-Ruth", {4, {0.0, w1, 1.0 - 2.0 * w1, w1}, {w1 / 2, (1.0 - w1) / 2, (1.0 - w1) / 2, w1 / 2}}, 4, true, NAN},
        {"Yoshida", methodInfo(methodNamed("yoshida4")).scheme->splitting, 4, true, NAN},
        {"Verlet with a lopsided drift", {2, {0.5, 0.5}, {0.6, 0.4}}, 1, false, NAN},
        {"inconsistent", {1, {0.9}, {1.0}}, 0, false, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodAnalysis a = analyseMethod(splittingScheme(c.scheme));
        EXPECT_EQ(a.order, c.order);
        EXPECT_EQ(a.symmetric, c.symmetric);
        EXPECT_TRUE(a.symplectic);
        if (!std::isnan(c.interval)) {
            EXPECT_NEAR(a.stableImaginary, c.interval, 1e-9);
        }
        // the scan finds the same end to its step
        EXPECT_NEAR(a.stableImaginary, scannedSplittingInterval(c.scheme, 10.0), 2e-3);
        // a symmetric method's logarithm is odd in h: its words of even degree vanish
        if (c.symmetric) {
            for (const OrderResidual& r : a.orders.orders)
                if (r.order % 2 == 0) {
                    EXPECT_TRUE(r.satisfied) << r.order;
                }
        }
    }
}

}  // namespace
