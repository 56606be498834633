#include "pendulum/DormandPrince.h"
#include "pendulum/MethodRun.h"
#include "pendulum/StepFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(PhaseArea, AdaptiveMethodMultipliesItsAcceptedSteps)
{
    // Dormand-Prince is not symplectic either: at its default tolerance the factor moves a little
    // from 1 over a run, by much less than the fixed fourth-order method at h = 0.02.
    MethodRun dopri = trackedRun(Method::DormandPrince);
    MethodRun rk4 = trackedRun(Method::RungeKutta4);
    for (int i = 0; i < 10000; ++i) {
        dopri.step();
        rk4.step();
    }
    EXPECT_NE(dopri.areaFactor(), 1.0);
    EXPECT_LT(std::fabs(dopri.areaFactor() - 1.0), std::fabs(rk4.areaFactor() - 1.0));
}

}  // namespace
