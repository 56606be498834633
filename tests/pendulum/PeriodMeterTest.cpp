#include "pendulum/ExactMotion.h"

#include "pendulum/Angles.h"
#include "pendulum/MethodRun.h"
#include "pendulum/PeriodMeter.h"

#include <gtest/gtest.h>

#include <cmath>

// The period meter on swings and on a pendulum that goes over the top.

namespace {

const PendulumParams params{};
// The time of one full turn of a rotating pendulum passing the lowest point (theta = pi) at
// omega0, from the energy: omega(theta)^2 = omega0^2 - 2 (g / L) (cos theta + 1) with theta from
// the top, and T = integral over a turn of d theta / |omega|; Simpson's rule on a fine grid.
double turnTimeFromEnergy(double omega0)
{
    const int n = 20000;  // even
    auto f = [&](double theta) {
        return 1.0 / std::sqrt(omega0 * omega0 -
                               2.0 * params.gravity / params.length * (std::cos(theta) + 1.0));
    };
    double sum = f(0.0) + f(2.0 * pi);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * f(2.0 * pi * i / n);
    return sum * (2.0 * pi / n) / 3.0;
}

TEST(PeriodMeter, ARotatingPendulumGivesItsTimePerTurnInEitherDirection)
{
    const double separatrix = 2.0 * std::sqrt(params.gravity / params.length);
    for (double way : {1.0, -1.0}) {
        SCOPED_TRACE(way > 0 ? "theta increasing" : "theta decreasing");
        const double omega0 = way * 1.3 * separatrix;
        MethodRun run(Method::RungeKutta4, params, PendulumState{pi, omega0}, 0.01);
        PeriodMeter meter(params);
        meter.add(0.0, run.state());
        while (run.time() < 20.0) {
            run.step();
            meter.add(run.time(), run.state());
        }
        EXPECT_TRUE(meter.rotating());
        EXPECT_EQ(meter.lastPeriod(), 0.0);
        // RK4 at h = 0.01 and a cubic through the crossings: six digits
        EXPECT_NEAR(meter.turnTime(), turnTimeFromEnergy(omega0), 1e-6);
    }
}

TEST(PeriodMeter, ASwingIsNotARotation)
{
    const ExactMotion exact(3.0 * pi / 4.0, params);
    MethodRun run(Method::RungeKutta4, params, PendulumState{3.0 * pi / 4.0, 0.0}, 0.02);
    PeriodMeter meter(params);
    meter.add(0.0, run.state());
    while (run.time() < 10.0 * exact.period()) {
        run.step();
        meter.add(run.time(), run.state());
    }
    EXPECT_FALSE(meter.rotating());
    EXPECT_EQ(meter.turnTime(), 0.0);
    EXPECT_NEAR(meter.lastPeriod(), exact.period(), 1e-4);
}

// Explicit Euler gains energy with every swing until it goes over the top: from then on its last
// swing's period is history, and it shows how long a turn takes.
TEST(PeriodMeter, OverTheTopLeavesNoSwingPeriodBehind)
{
    MethodRun run(Method::ExplicitEuler, params, PendulumState{3.0 * pi / 4.0, 0.0}, 0.02);
    PeriodMeter meter(params);
    meter.add(0.0, run.state());
    double lastSwing = 0.0;
    while (!meter.rotating() && run.time() < 300.0) {
        run.step();
        meter.add(run.time(), run.state());
        if (meter.lastPeriod() > 0.0)
            lastSwing = meter.lastPeriod();
    }
    ASSERT_TRUE(meter.rotating()) << "explicit Euler went over the top";
    ASSERT_GT(lastSwing, 0.0) << "it swung before";
    EXPECT_EQ(meter.lastPeriod(), 0.0);
    EXPECT_EQ(meter.turnTime(), 0.0) << "no full turn yet";

    const double rotatingFrom = run.time();
    while (run.time() < rotatingFrom + 30.0) {
        run.step();
        meter.add(run.time(), run.state());
    }
    EXPECT_TRUE(meter.rotating());
    EXPECT_EQ(meter.lastPeriod(), 0.0);
    // it speeds up turn by turn, so a turn takes less than its swings did
    EXPECT_GT(meter.turnTime(), 0.0);
    EXPECT_LT(meter.turnTime(), lastSwing);
}

}  // namespace
