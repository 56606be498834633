#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

#include <boost/numeric/odeint.hpp>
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

// round-off: eight units in the last place of the larger of the two components
void expectSame(const PendulumState& ours, double theta, double omega)
{
    const double scale = 8.0 * std::numeric_limits<double>::epsilon();
    EXPECT_NEAR(ours.angle, theta, scale * std::max(1.0, std::fabs(theta)));
    EXPECT_NEAR(ours.angularVelocity, omega, scale * std::max(1.0, std::fabs(omega)));
}

TEST(OdeintCrossCheck, ExplicitEulerIsOdeintsEuler)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendulumState ours = c.state;
        stepExplicitEuler(ours, params, c.h);
        Vector y{c.state.angle, c.state.angularVelocity};
        odeint::euler<Vector>().do_step(system, y, 0.0, c.h);
        expectSame(ours, y[0], y[1]);
    }
}

TEST(OdeintCrossCheck, RungeKutta4IsOdeintsRungeKutta4)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendulumState ours = c.state;
        stepRungeKutta4(ours, params, c.h);
        Vector y{c.state.angle, c.state.angularVelocity};
        odeint::runge_kutta4<Vector>().do_step(system, y, 0.0, c.h);
        expectSame(ours, y[0], y[1]);
    }
}

TEST(OdeintCrossCheck, VelocityVerletIsOdeintsVelocityVerlet)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendulumState ours = c.state;
        stepVelocityVerlet(ours, params, c.h);
        std::pair<Coordinate, Coordinate> y{{c.state.angle}, {c.state.angularVelocity}};
        odeint::velocity_verlet<Coordinate>().do_step(acceleration, y, 0.0, c.h);
        expectSame(ours, y.first[0], y.second[0]);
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

}  // namespace
