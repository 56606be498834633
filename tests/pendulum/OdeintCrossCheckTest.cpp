#include "pendulum/DormandPrince.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"

#include <boost/numeric/odeint.hpp>
#include <boost/numeric/odeint/stepper/implicit_euler.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

// Our steppers against Boost.Odeint's: the same step from the same state must give the same new
// state to round-off. The formulas are the same; only the order of the floating-point operations
// differs, so a few units in the last place are allowed.

namespace {

namespace odeint = boost::numeric::odeint;
using Vector = std::array<double, 2>;    // (theta, omega)
using Coordinate = std::array<double, 1>;  // theta alone, for the second-order steppers

const PendulumParams params{};

struct Case {
    const char* name;
    PendulumState state;
    double h;
};
const Case cases[] = {
    {"demonstration start, demonstration step", {3.0 * M_PI / 4.0, 0.0}, 0.02},
    {"near the bottom, moving fast", {3.1, -1.8}, 0.02},
    {"near the top, slowly", {0.2, 0.05}, 0.1},
    {"going round, large step", {-2.0, 4.0}, 0.5},
    {"tiny step", {1.0, 0.3}, 1e-6},
};

// y' = (omega, (g / L) sin theta), written for Odeint
void system(const Vector& y, Vector& dydt, double /*t*/)
{
    dydt[0] = y[1];
    dydt[1] = (params.gravity / params.length) * std::sin(y[0]);
}

// theta'' = (g / L) sin theta, for velocity Verlet (which takes the coordinate and velocity apart)
void acceleration(const Coordinate& theta, const Coordinate& /*omega*/, Coordinate& a, double /*t*/)
{
    a[0] = (params.gravity / params.length) * std::sin(theta[0]);
}

// round-off: `ulps` units in the last place of the larger of the two components
void expectSame(const PendulumState& ours, double theta, double omega, double ulps = 8.0)
{
    const double scale = ulps * std::numeric_limits<double>::epsilon();
    EXPECT_NEAR(ours.angle, theta, scale * std::max(1.0, std::fabs(theta)));
    EXPECT_NEAR(ours.angularVelocity, omega, scale * std::max(1.0, std::fabs(omega)));
}

using UblasVector = boost::numeric::ublas::vector<double>;
using UblasMatrix = boost::numeric::ublas::matrix<double>;

// Odeint has no Yoshida stepper, but its symplectic Nystroem stepper takes any composition's
// weights: each stage a drift of a_l h, then a kick of b_l h. Our kick-drift-kick form is the
// same map with an empty first drift.
using NystroemStepper = odeint::symplectic_nystroem_stepper_base<
    4, 4, Coordinate, Coordinate, double, Coordinate, Coordinate, double,
    odeint::algebra_dispatcher<Coordinate>::algebra_type, odeint::operations_dispatcher<Coordinate>::operations_type,
    odeint::initially_resizer>;

NystroemStepper yoshidaStepper()
{
    const double w1 = 1.0 / (2.0 - std::cbrt(2.0));
    const double w0 = 1.0 - 2.0 * w1;
    const boost::array<double, 4> drifts{{0.0, w1, w0, w1}};
    const boost::array<double, 4> kicks{{0.5 * w1, 0.5 * (w1 + w0), 0.5 * (w0 + w1), 0.5 * w1}};
    return NystroemStepper(drifts, kicks);
}

// One step of Odeint's stepper for the method from `in`; the new (theta, omega).
using OdeintStep = Vector (*)(const PendulumState& in, double h);

Vector odeintEuler(const PendulumState& in, double h)
{
    Vector y{in.angle, in.angularVelocity};
    odeint::euler<Vector>().do_step(system, y, 0.0, h);
    return y;
}

Vector odeintRungeKutta4(const PendulumState& in, double h)
{
    Vector y{in.angle, in.angularVelocity};
    odeint::runge_kutta4<Vector>().do_step(system, y, 0.0, h);
    return y;
}

Vector odeintVelocityVerlet(const PendulumState& in, double h)
{
    std::pair<Coordinate, Coordinate> y{{in.angle}, {in.angularVelocity}};
    odeint::velocity_verlet<Coordinate>().do_step(acceleration, y, 0.0, h);
    return {y.first[0], y.second[0]};
}

// Odeint's symplectic Euler drifts with the old velocity, then kicks at the new angle: ours.
Vector odeintSymplecticEuler(const PendulumState& in, double h)
{
    std::pair<Coordinate, Coordinate> y{{in.angle}, {in.angularVelocity}};
    odeint::symplectic_euler<Coordinate>().do_step(
        [](const Coordinate& q, Coordinate& dpdt) { dpdt[0] = (params.gravity / params.length) * std::sin(q[0]); },
        y, 0.0, h);
    return {y.first[0], y.second[0]};
}

Vector odeintYoshida(const PendulumState& in, double h)
{
    std::pair<Coordinate, Coordinate> y{{in.angle}, {in.angularVelocity}};
    yoshidaStepper().do_step(
        [](const Coordinate& q, Coordinate& dpdt) { dpdt[0] = (params.gravity / params.length) * std::sin(q[0]); },
        y, 0.0, h);
    return {y.first[0], y.second[0]};
}

// Odeint's backward Euler: Newton's method with the Jacobian of the first iterate, until the
// correction is below its epsilon.
Vector odeintImplicitEuler(const PendulumState& in, double h)
{
    UblasVector y(2);
    y[0] = in.angle;
    y[1] = in.angularVelocity;
    const auto rates = [](const UblasVector& x, UblasVector& dxdt, double) {
        dxdt[0] = x[1];
        dxdt[1] = (params.gravity / params.length) * std::sin(x[0]);
    };
    const auto jacobian = [](const UblasVector& x, UblasMatrix& j, double) {
        j(0, 0) = 0.0;
        j(0, 1) = 1.0;
        j(1, 0) = (params.gravity / params.length) * std::cos(x[0]);
        j(1, 1) = 0.0;
    };
    odeint::implicit_euler<double>(1e-14).do_step(std::make_pair(rates, jacobian), y, 0.0, h);
    return {y[0], y[1]};
}

// Every method of ours that Odeint has: the same step from the same state must give the same new
// state to round-off (units in the last place; the Newton solvers stop at different iterates, so
// backward Euler within a few times Odeint's epsilon).
TEST(OdeintCrossCheck, FixedStepMethodsAreOdeintsSteppers)
{
    struct Stepper {
        const char* method;
        OdeintStep odeint;
        double ulps;
    } steppers[] = {
        {"euler", odeintSymplecticEuler, 8.0},
        {"explicit-euler", odeintEuler, 8.0},
        {"rk4", odeintRungeKutta4, 8.0},
        {"verlet", odeintVelocityVerlet, 8.0},
        {"yoshida4", odeintYoshida, 16.0},
        {"implicit-euler", odeintImplicitEuler, 400.0},
    };
    for (const Stepper& stepper : steppers) {
        SCOPED_TRACE(stepper.method);
        const MethodInfo* m = findMethod(stepper.method);
        ASSERT_NE(m, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            PendulumState ours = c.state;
            StepWork work;
            m->step(ours, params, 0.0, c.h, work);
            const Vector theirs = stepper.odeint(c.state, c.h);
            expectSame(ours, theirs[0], theirs[1], stepper.ulps);
        }
    }
}

TEST(OdeintCrossCheck, DormandPrinceTrialIsOdeintsDopri5Step)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DormandPrinceTrial ours = dormandPrinceStep(c.state, params, c.h);
        const Vector in{c.state.angle, c.state.angularVelocity};
        Vector dydtIn;
        system(in, dydtIn, 0.0);
        Vector out;
        Vector dydtOut;
        Vector error;
        odeint::runge_kutta_dopri5<Vector>().do_step(system, in, dydtIn, 0.0, out, dydtOut, c.h, error);
        expectSame(ours.solution, out[0], out[1]);
        // The error estimate is a difference of nearly equal sums, so round-off is measured
        // against the size of the step's change, not of the estimate itself.
        const double changeScale = 16.0 * std::numeric_limits<double>::epsilon() *
            std::max({1.0, std::fabs(c.h * dydtIn[0]), std::fabs(c.h * dydtIn[1])});
        EXPECT_NEAR(ours.error.angle, error[0], changeScale);
        EXPECT_NEAR(ours.error.angularVelocity, error[1], changeScale);
        // both see the same sign of y5 - y4
        if (std::fabs(error[0]) > 1e3 * changeScale) {
            EXPECT_EQ(ours.error.angle > 0, error[0] > 0);
        }
    }
}

// The continuous extension against Odeint's dense output of the same step (its calc_state, after
// the do_step that filled its stages), part of the way through it.
TEST(OdeintCrossCheck, DormandPrinceExtensionIsOdeintsDenseOutput)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DormandPrinceTrial ours = dormandPrinceStep(c.state, params, c.h);
        const Vector in{c.state.angle, c.state.angularVelocity};
        Vector dydtIn;
        system(in, dydtIn, 0.0);
        Vector out;
        Vector dydtOut;
        Vector error;
        odeint::runge_kutta_dopri5<Vector> stepper;
        stepper.do_step(system, in, dydtIn, 0.0, out, dydtOut, c.h, error);
        for (double theta : {0.0, 0.25, 0.5, 0.9, 1.0}) {
            SCOPED_TRACE(theta);
            Vector theirs;
            stepper.calc_state(theta * c.h, theirs, in, dydtIn, 0.0, out, dydtOut, c.h);
            const PendulumState between = dormandPrinceBetween(c.state, ours, c.h, theta);
            // the same polynomial in a different grouping: round-off against the step's change
            const double scale = 64.0 * std::numeric_limits<double>::epsilon() *
                std::max({1.0, std::fabs(c.h * dydtIn[0]), std::fabs(c.h * dydtIn[1])});
            EXPECT_NEAR(between.angle, theirs[0], scale);
            EXPECT_NEAR(between.angularVelocity, theirs[1], scale);
        }
    }
}

}  // namespace
