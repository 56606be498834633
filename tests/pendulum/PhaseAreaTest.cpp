#include "pendulum/AreaFactor.h"
#include "pendulum/DormandPrince.h"
#include "pendulum/MethodRun.h"
#include "pendulum/StepFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The phase-space area a method keeps: the determinant of its one-step map's Jacobian, carried
// through each step on Duals, and the running product of those determinants over a run.

namespace {

const PendulumParams params{};  // g = 9.81, L = 6
constexpr double demoStart = 3.0 * M_PI / 4.0;
constexpr double h = 0.02;
constexpr double gOverL = 9.81 / 6.0;

MethodRun trackedRun(Method method)
{
    MethodRun run(method, params, {demoStart, 0.0}, h);
    run.trackArea(true);
    return run;
}

TEST(PhaseArea, SymplecticMethodsKeepTheAreaToRoundOff)
{
    for (const MethodInfo& m : allMethods()) {
        if (!m.symplectic)
            continue;
        SCOPED_TRACE(m.name);
        MethodRun run = trackedRun(m.method);
        for (int i = 0; i < 10000; ++i)
            run.step();
        EXPECT_NEAR(run.areaFactor(), 1.0, 1e-12);
    }
}

TEST(PhaseArea, NonSymplecticMethodsChangeIt)
{
    struct Case {
        const char* name;
        double low, high;  // the factor after 10 000 steps lies between
    } cases[] = {
        // grows while it swings below the pivot, where 1 - h^2 (g / L) cos(theta) > 1; once it
        // goes round, the factors above and below about cancel (measured 1.61)
        {"explicit-euler", 1.3, 3.0},
        {"implicit-euler", 1e-4, 1e-2},  // shrinks (measured 1.7e-3)
        {"midpoint", 1.0 + 1e-9, 1.1},  // drift slowly
        {"rk4", 1.0 - 1e-3, 1.0 - 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MethodRun run = trackedRun(findMethod(c.name)->method);
        for (int i = 0; i < 10000; ++i)
            run.step();
        EXPECT_GT(run.areaFactor(), c.low);
        EXPECT_LT(run.areaFactor(), c.high);
    }
}

// Both Euler methods have a determinant in closed form:
//     explicit: J = [1, h; h k(theta_n), 1],  det = 1 - h^2 k(theta_n)
//     implicit: (I - h A(theta_n+1)) J = I,    det = 1 / (1 - h^2 k(theta_n+1)),
// with k(theta) = (g / L) cos(theta). The carried Jacobian must give the same numbers step by step,
// and their product over the run.
TEST(PhaseArea, EulerFactorsAreTheProductsOfTheirDeterminants)
{
    struct Case {
        const char* name;
        bool atNewAngle;  // the determinant is taken at theta(n+1) and inverted
    } cases[] = {{"explicit-euler", false}, {"implicit-euler", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MethodRun run = trackedRun(findMethod(c.name)->method);
        double product = 1.0;
        for (int i = 0; i < 10000; ++i) {
            const double before = run.state().angle;
            run.step();
            const double det = c.atNewAngle ? 1.0 / (1.0 - h * h * gOverL * std::cos(run.state().angle))
                                            : 1.0 - h * h * gOverL * std::cos(before);
            product *= det;
            // each step's determinant to a few units in the last place
            ASSERT_NEAR(run.lastStepAreaFactor(), det, 1e-15) << "step " << i + 1;
        }
        // the products gather the per-step rounding of 10 000 factors
        EXPECT_NEAR(run.areaFactor() / product, 1.0, 1e-12);
    }
}

// The carried Jacobian against central differences of the double step, for every method of the
// registry (the adaptive one by its trial step), from states across the phase plane.
TEST(PhaseArea, CarriedJacobianMatchesFiniteDifferences)
{
    const PendulumState states[] = {{demoStart, 0.0}, {3.1, -1.8}, {0.4, 0.9}, {-2.0, 4.0}};
    constexpr double delta = 1e-6;
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const auto doubleStep = [&](PendulumState s) {
            StepWork work;
            if (m.adaptive)
                return dormandPrinceStep(s, params, 0.05).solution;
            m.step(s, params, 0.0, 0.05, work);
            return s;
        };
        for (const PendulumState& s : states) {
            SCOPED_TRACE(s.angle);
            PhaseState<Dual> carried = seededState(s);
            StepWork work;
            if (m.adaptive)
                carried = dormandPrinceStep(carried, params, 0.05).solution;
            else
                m.tangentStep(carried, params, 0.0, 0.05, work);
            // the value part is the double step itself
            const PendulumState plain = doubleStep(s);
            EXPECT_EQ(carried.angle.value, plain.angle);
            EXPECT_EQ(carried.angularVelocity.value, plain.angularVelocity);
            for (int k = 0; k < 2; ++k) {
                PendulumState up = s;
                PendulumState down = s;
                (k == 0 ? up.angle : up.angularVelocity) += delta;
                (k == 0 ? down.angle : down.angularVelocity) -= delta;
                const PendulumState a = doubleStep(up);
                const PendulumState b = doubleStep(down);
                // central differences: h^2 truncation and eps / delta rounding, both near 1e-10
                EXPECT_NEAR(carried.angle.d[k], (a.angle - b.angle) / (2.0 * delta), 1e-8);
                EXPECT_NEAR(carried.angularVelocity.d[k], (a.angularVelocity - b.angularVelocity) / (2.0 * delta),
                            1e-8);
            }
        }
    }
}

TEST(PhaseArea, TrackingStartsAtOneAndRestartsWithTheRun)
{
    MethodRun run(Method::ExplicitEuler, params, {demoStart, 0.0}, h);
    run.step();
    EXPECT_EQ(run.areaFactor(), 1.0);  // not tracked: no product gathered
    run.trackArea(true);
    run.step();
    EXPECT_GT(run.areaFactor(), 1.0);
    run.restart();
    EXPECT_EQ(run.areaFactor(), 1.0);
    run.step();
    EXPECT_EQ(run.areaFactor(), run.lastStepAreaFactor());
}

// Dormand-Prince's factor at an output time is its accepted steps' product times its
// continuous extension's determinant up to that time: it does not depend on the output step, and
// it follows the tolerance (the method is not symplectic).
TEST(PhaseArea, AdaptiveFactorIsTheSameWhateverTheOutputStep)
{
    double departure[2];
    for (int k = 0; k < 2; ++k) {
        const double tol = k == 0 ? 1e-8 : 1e-12;
        SCOPED_TRACE(tol);
        MethodRun fine(Method::DormandPrince, params, {demoStart, 0.0}, 0.02, {tol, tol});
        MethodRun coarse(Method::DormandPrince, params, {demoStart, 0.0}, 0.5, {tol, tol});
        fine.trackArea(true);
        coarse.trackArea(true);
        for (int second = 1; second <= 10; ++second) {
            for (int i = 0; i < 50; ++i)
                fine.step();
            for (int i = 0; i < 2; ++i)
                coarse.step();
            ASSERT_NEAR(fine.time(), coarse.time(), 1e-12);
            // the same steps; only the rounding of the output times differs
            EXPECT_NEAR(fine.areaFactor() / coarse.areaFactor(), 1.0, 1e-13) << "at " << second << " s";
        }
        departure[k] = std::fabs(fine.areaFactor() - 1.0);
        EXPECT_GT(departure[k], 1e-14);
    }
    // four decades tighter: over a hundred times closer to 1 (measured 3.4e-6 against 3.0e-9)
    EXPECT_LT(departure[1], departure[0] / 100.0);
}

// Tracking switched on in the middle of a run starts at 1 and gathers from there what a run
// tracked from the start gathers over the same stretch, also when the switch falls inside one of
// Dormand-Prince's steps.
TEST(PhaseArea, TrackingBegunMidRunStartsAtOne)
{
    for (Method m : {Method::RungeKutta4, Method::DormandPrince, Method::ExplicitEuler}) {
        SCOPED_TRACE(methodInfo(m).name);
        MethodRun whole(m, params, {demoStart, 0.0}, h);
        MethodRun late(m, params, {demoStart, 0.0}, h);
        whole.trackArea(true);
        for (int i = 0; i < 251; ++i) {
            whole.step();
            late.step();
        }
        const double atStart = whole.areaFactor();
        late.trackArea(true);
        EXPECT_EQ(late.areaFactor(), 1.0);
        for (int i = 0; i < 250; ++i) {
            whole.step();
            late.step();
        }
        // a ratio of two products of hundreds of factors: rounding near 1e-14
        EXPECT_NEAR(late.areaFactor() / (whole.areaFactor() / atStart), 1.0, 1e-12);
    }
}

// The continuous extension carries its Jacobian too: against central differences of the double
// extension, for a step from states across the phase plane, part of the way through it.
TEST(PhaseArea, ExtensionCarriesItsJacobian)
{
    const PendulumState states[] = {{demoStart, 0.0}, {3.1, -1.8}, {0.4, 0.9}};
    constexpr double step = 0.3;
    constexpr double delta = 1e-6;
    const auto between = [&](const PendulumState& s, double theta) {
        return dormandPrinceBetween(s, dormandPrinceStep(s, params, step), step, theta);
    };
    for (const PendulumState& s : states) {
        for (double theta : {0.37, 0.81}) {
            SCOPED_TRACE(theta);
            const PhaseState<Dual> from = seededState(s);
            const PhaseState<Dual> carried =
                dormandPrinceBetween(from, dormandPrinceStep(from, params, step), step, theta);
            const PendulumState plain = between(s, theta);
            EXPECT_EQ(carried.angle.value, plain.angle);
            for (int k = 0; k < 2; ++k) {
                PendulumState up = s;
                PendulumState down = s;
                (k == 0 ? up.angle : up.angularVelocity) += delta;
                (k == 0 ? down.angle : down.angularVelocity) -= delta;
                const PendulumState a = between(up, theta);
                const PendulumState b = between(down, theta);
                // central differences: h^2 truncation and eps / delta rounding, both near 1e-10
                EXPECT_NEAR(carried.angle.d[k], (a.angle - b.angle) / (2.0 * delta), 1e-8);
                EXPECT_NEAR(carried.angularVelocity.d[k], (a.angularVelocity - b.angularVelocity) / (2.0 * delta),
                            1e-8);
            }
        }
    }
}

// Under friction the exact flow shrinks area by e^(-b t), which is below the smallest double
// after 745 / b seconds: the factor is carried as its logarithm, and against the exact flow it
// stays 1 for the methods that shrink area as the flow does, however long the run.
TEST(PhaseArea, LongFrictionRunKeepsItsFactorAsALogarithm)
{
    const PendulumParams friction{9.81, 6.0, 0.5, 0.0, 0.0};
    for (Method m : {Method::Verlet, methodNamed("implicit-midpoint"), methodNamed("implicit-euler")}) {
        SCOPED_TRACE(methodInfo(m).name);
        MethodRun run(m, friction, {demoStart, 0.0}, h);
        run.trackArea(true);
        for (int i = 0; i < 100000; ++i)
            run.step();
        const double exactLog = -friction.damping * run.time();  // -1000
        EXPECT_LT(run.areaFactor(), 1e-300);
        EXPECT_EQ(run.areaFactorSign(), 1);
        if (methodInfo(m).symplectic) {
            // 100 000 logarithms of e^(-b h), each rounded: within 1e-10 (measured 5e-12)
            EXPECT_NEAR(run.logAreaFactor() / exactLog, 1.0, 1e-12);
            EXPECT_NEAR(run.areaFactorRelativeToExactFlow(), 1.0, 1e-10);
        } else {
            // backward Euler shrinks it further, 1 / (1 + b h) a step against e^(-b h)
            EXPECT_LT(run.areaFactorRelativeToExactFlow(), 0.5);
            EXPECT_GT(run.areaFactorRelativeToExactFlow(), 0.0);
        }
    }
}

// The sign and the logarithm make the same product as the factors themselves: a fold (a negative
// determinant) turns the sign, a zero ends at zero, and a NaN says so.
TEST(PhaseArea, FactorKeepsItsSignAndItsZeros)
{
    struct Case {
        const char* name;
        std::vector<double> determinants;
        double value;
        int sign;
    } cases[] = {
        {"plain", {2.0, 0.25, 4.0}, 2.0, 1},
        {"a fold", {-2.0, 0.25}, -0.5, -1},
        {"two folds", {-2.0, -0.25}, 0.5, 1},
        {"a zero", {3.0, 0.0, -7.0}, 0.0, 0},
        {"far below the smallest double", std::vector<double>(2000, 1e-200), 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFactor f;
        for (double det : c.determinants)
            f.multiply(det);
        EXPECT_DOUBLE_EQ(f.value(), c.value);
        EXPECT_EQ(f.sign(), c.sign);
    }
    AreaFactor tiny;
    for (int i = 0; i < 2000; ++i)
        tiny.multiply(1e-200);
    // 2000 ln(1e-200), and against a flow of the same size 1: both are sums of rounded
    // logarithms near -921 034, a few units in the last place of each apart
    EXPECT_NEAR(tiny.logarithm(), -400000.0 * std::log(10.0), 1e-9);
    EXPECT_NEAR(tiny.relativeTo(-400000.0 * std::log(10.0)), 1.0, 1e-9);
    AreaFactor broken;
    broken.multiply(2.0);
    broken.multiply(NAN);
    EXPECT_TRUE(std::isnan(broken.value()));
}

}  // namespace
