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

// The reference runs ahead in its own steps and is read at the output times from its continuous
// extension: at every output step of 0.02 s over 20 s it stays as close to a far tighter run
// (Odeint's Dormand-Prince at 1e-15, read the same way) as its 1e-12 tolerance gives over that
// time, and it agrees with Odeint's own dense output at its tolerance.
TEST(FrictionDrive, ReferenceStaysWithinItsToleranceAtTheOutputTimes)
{
    using Vector = std::array<double, 2>;
    const auto system = [](const Vector& y, Vector& dydt, double t) {
        dydt[0] = y[1];
        dydt[1] = (driven.gravity / driven.length) * std::sin(y[0]) - driven.damping * y[1] +
                  driven.driveAmplitude * std::cos(driven.driveFrequency * t);
    };
    auto same = odeint::make_dense_output(ReferenceMotion::tolerance, ReferenceMotion::tolerance,
                                          odeint::runge_kutta_dopri5<Vector>());
    auto tight = odeint::make_dense_output(1e-15, 1e-15, odeint::runge_kutta_dopri5<Vector>());
    same.initialize(Vector{demoStart, 0.0}, 0.0, 1e-3);
    tight.initialize(Vector{demoStart, 0.0}, 0.0, 1e-4);
    ReferenceMotion ours({demoStart, 0.0}, driven);
    double fromTight = 0.0;
    double fromSame = 0.0;
    for (int k = 1; k <= 1000; ++k) {
        const double t = k * 0.02;
        while (same.current_time() < t)
            same.do_step(system);
        while (tight.current_time() < t)
            tight.do_step(system);
        Vector a;
        Vector b;
        same.calc_state(t, a);
        tight.calc_state(t, b);
        const PendulumState s = ours.at(t);
        fromSame = std::max({fromSame, std::fabs(s.angle - a[0]), std::fabs(s.angularVelocity - a[1])});
        fromTight = std::max({fromTight, std::fabs(s.angle - b[0]), std::fabs(s.angularVelocity - b[1])});
    }
    // a global error of a few tolerances after 20 s (measured 8.3e-12 from the tight run, as
    // landing a step on every output time gives: 6.5e-12), and two controllers at the same
    // tolerance a few tolerances apart (measured 2.5e-12)
    EXPECT_LT(fromTight, 5e-11);
    EXPECT_LT(fromSame, 2e-11);
}

// The lab runs the reference as a MethodRun of Dormand-Prince at 1e-12, one output step at a
// time, halving or doubling its step on a key; the study asks ReferenceMotion for the same times.
// Both read the same steps' extension: they agree to the last bit at every output time.
TEST(FrictionDrive, ReferenceIsTheSameAskedEitherWay)
{
    const Tolerance tight{ReferenceMotion::tolerance, ReferenceMotion::tolerance};
    MethodRun lab(Method::DormandPrince, driven, {demoStart, 0.0}, 0.02, tight);
    ReferenceMotion study({demoStart, 0.0}, driven);
    for (int i = 0; i < 900; ++i) {
        if (i == 300)
            lab.setStepSize(0.01);
        if (i == 600)
            lab.setStepSize(0.04);
        lab.step();
        const PendulumState s = study.at(lab.time());
        ASSERT_EQ(lab.state().angle, s.angle) << "at t = " << lab.time();
        ASSERT_EQ(lab.state().angularVelocity, s.angularVelocity) << "at t = " << lab.time();
    }
    // a time asked for again after later ones starts afresh and finds the same state
    EXPECT_EQ(study.at(1.0).angle, ReferenceMotion({demoStart, 0.0}, driven).at(1.0).angle);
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
