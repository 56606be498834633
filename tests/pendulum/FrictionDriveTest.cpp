#include "MethodExpectations.h"
#include "pendulum/MethodRun.h"
#include "pendulum/ReferenceMotion.h"

#include <boost/numeric/odeint.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

// theta'' = (g / L) sin(theta) - b theta' + A cos(Omega t): how each method treats friction and the
// drive, its order against the reference solution, and the area the friction takes away.

namespace {

namespace odeint = boost::numeric::odeint;

constexpr double demoStart = 3.0 * M_PI / 4.0;
// friction and a gentle drive: the motion settles into a driven swing, without chaos
const PendulumParams driven{9.81, 6.0, 0.3, 0.5, 1.0};

// One step of friction alone (no gravity, no drive) puts on omega the factor the method's
// expectation gives: the symplectic methods the friction's exact e^(-b h), the Runge-Kutta methods
// their stability polynomial, backward Euler 1 / (1 + b h).
TEST(FrictionDrive, EachMethodTreatsFrictionAsItsExpectationSays)
{
    const PendulumParams frictionOnly{0.0, 6.0, 0.7, 0.0, 0.0};
    const double h = 0.1;
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const MethodExpectation* e = expectationFor(m);
        ASSERT_NE(e, nullptr);
        PendulumState s{1.0, 2.0};
        if (m.adaptive) {
            s = dormandPrinceStep(s, frictionOnly, h).solution;
        } else {
            StepWork work;
            m.step(s, frictionOnly, 0.0, h, work);
        }
        EXPECT_NEAR(s.angularVelocity, 2.0 * e->frictionFactor(-frictionOnly.damping * h), 1e-15);
    }
}

// The global error at T = 10 s against a far tighter Dormand-Prince run falls like h^p with the
// method's order, friction and the drive included: a stage taken at the wrong time or a friction
// term at the wrong velocity would cost an order.
TEST(FrictionDrive, OrdersHoldWithFrictionAndDrive)
{
    const double T = 10.0;
    MethodRun reference(Method::DormandPrince, driven, {demoStart, 0.0}, T, {1e-14, 1e-14});
    reference.step();
    // RK4 reaches its asymptotic rate below h = 0.02 (its error ratio is 13 from 0.04 to 0.02)
    const std::vector<double> steps{0.02, 0.01, 0.005};
    for (const MethodInfo& m : allMethods()) {
        if (m.adaptive)
            continue;
        SCOPED_TRACE(m.name);
        const MethodExpectation* e = expectationFor(m);
        ASSERT_NE(e, nullptr);
        std::vector<double> errors;
        for (double h : steps) {
            MethodRun run(m.method, driven, {demoStart, 0.0}, h);
            for (long i = 0; i < std::lround(T / h); ++i)
                run.step();
            errors.push_back(std::fabs(run.state().angle - reference.state().angle));
        }
        // the slope over the two halvings, within 0.15 of the order
        const double slope = std::log2(errors.front() / errors.back()) / 2.0;
        EXPECT_NEAR(slope, e->order, 0.15) << errors[0] << " " << errors[1] << " " << errors[2];
    }
}

// The reference solution against Odeint's Dormand-Prince at the same tolerance: two controllers
// choose different steps, so they agree to a few hundred times the tolerance.
TEST(FrictionDrive, ReferenceAgreesWithOdeintsDormandPrince)
{
    using Vector = std::array<double, 2>;
    const auto system = [](const Vector& y, Vector& dydt, double t) {
        dydt[0] = y[1];
        dydt[1] = (driven.gravity / driven.length) * std::sin(y[0]) - driven.damping * y[1] +
                  driven.driveAmplitude * std::cos(driven.driveFrequency * t);
    };
    ReferenceMotion ours({demoStart, 0.0}, driven);
    Vector y{demoStart, 0.0};
    double t = 0.0;
    auto stepper = odeint::make_dense_output(ReferenceMotion::tolerance, ReferenceMotion::tolerance,
                                             odeint::runge_kutta_dopri5<Vector>());
    for (double until : {1.0, 5.0, 10.0, 20.0}) {
        SCOPED_TRACE(until);
        odeint::integrate_adaptive(stepper, system, y, t, until, 0.01);
        t = until;
        const PendulumState s = ours.at(until);
        EXPECT_NEAR(s.angle, y[0], 1e-9);
        EXPECT_NEAR(s.angularVelocity, y[1], 1e-9);
    }
    // an earlier time starts again from the start and finds the same state
    const PendulumState again = ours.at(5.0);
    EXPECT_EQ(again.angle, ReferenceMotion({demoStart, 0.0}, driven).at(5.0).angle);
}

// With friction the exact flow shrinks phase-space area by e^(-b t). The symplectic methods,
// splitting the friction off, shrink it by exactly e^(-b h) every step; RK4 meets e^(-b t) to its
// order.
TEST(FrictionDrive, AreaShrinksAsTheExactFlowDoes)
{
    const double h = 0.02;
    for (const MethodInfo& m : allMethods()) {
        if (!m.symplectic)
            continue;
        SCOPED_TRACE(m.name);
        MethodRun run(m.method, driven, {demoStart, 0.0}, h);
        run.trackArea(true);
        for (int i = 0; i < 1000; ++i) {
            run.step();
            ASSERT_NEAR(run.lastStepAreaFactor(), std::exp(-driven.damping * h), 1e-14) << "step " << i + 1;
        }
        EXPECT_NEAR(run.areaFactor() / std::exp(-driven.damping * run.time()), 1.0, 1e-12);
    }
    double deviation[2];
    for (int k = 0; k < 2; ++k) {
        const double step = 0.04 / (k + 1);
        MethodRun rk4(Method::RungeKutta4, driven, {demoStart, 0.0}, step);
        rk4.trackArea(true);
        for (long i = 0; i < std::lround(10.0 / step); ++i)
            rk4.step();
        deviation[k] = std::fabs(rk4.areaFactor() / std::exp(-driven.damping * rk4.time()) - 1.0);
    }
    EXPECT_NEAR(std::log2(deviation[0] / deviation[1]), 4.0, 0.3);
}

}  // namespace
