#include "pendulum/DormandPrince.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/PeriodMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The adaptive method's controller: what it accepts, where it lands, how its error follows the
// tolerance, and the period it lets us measure.

namespace {

const PendulumParams params{};
constexpr double demoStart = 3.0 * M_PI / 4.0;

// The controller's acceptance test, written out again: |y5 - y4| within the tolerance per component.
double errorNorm(const PendulumState& from, const DormandPrinceTrial& trial, const Tolerance& tol)
{
    const double a = std::fabs(trial.error.angle) /
        (tol.absolute + tol.relative * std::max(std::fabs(from.angle), std::fabs(trial.solution.angle)));
    const double w = std::fabs(trial.error.angularVelocity) /
        (tol.absolute + tol.relative *
                            std::max(std::fabs(from.angularVelocity), std::fabs(trial.solution.angularVelocity)));
    return std::max(a, w);
}

TEST(DormandPrince, EveryAcceptedStepMeetsTheToleranceAndTightOnesReject)
{
    struct Case {
        double tolerance;
        bool rejects;  // measured: 3 rejections at 1e-4 and 1e-6, 1 at 1e-12 (from the first guess)
    } cases[] = {{1e-4, true}, {1e-6, true}, {1e-12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        const Tolerance tol{c.tolerance, c.tolerance};
        DormandPrince dopri(tol);
        PendulumState s{demoStart, 0.0};
        PendulumState previous = s;
        double previousTime = 0.0;
        double t = 0.0;
        long seen = 0;
        dopri.advance(s, params, t, 10.0, [&](double now, const PendulumState& state) {
            // the same step again from where it started must pass the acceptance test
            const DormandPrinceTrial trial = dormandPrinceStep(previous, params, now - previousTime);
            EXPECT_LE(errorNorm(previous, trial, tol), 1.0 + 1e-9) << "step ending at " << now;
            // (now - previousTime recovers the step only to round-off)
            EXPECT_NEAR(trial.solution.angle, state.angle, 1e-13);
            previous = state;
            previousTime = now;
            ++seen;
        });
        EXPECT_EQ(t, 10.0);
        EXPECT_EQ(seen, dopri.accepted());
        EXPECT_EQ(dopri.rejected() > 0, c.rejects);
    }
    // a tighter tolerance needs more steps
    DormandPrince loose({1e-6, 1e-6});
    DormandPrince tight({1e-12, 1e-12});
    for (DormandPrince* d : {&loose, &tight}) {
        PendulumState s{demoStart, 0.0};
        double t = 0.0;
        d->advance(s, params, t, 10.0);
    }
    EXPECT_GT(tight.accepted(), 10 * loose.accepted());  // measured 643 against 43
}

TEST(DormandPrince, LandsExactlyOnTheOutputTimes)
{
    // Output steps that are not binary fractions, so that landing is not a matter of luck.
    for (double h : {0.3, 0.02, 1.7}) {
        SCOPED_TRACE(h);
        MethodRun run(Method::DormandPrince, params, {demoStart, 0.0}, h, {1e-10, 1e-10});
        for (int i = 1; i <= 20; ++i) {
            double lastAccepted = -1.0;
            PendulumState lastState;
            run.step([&](double t, const PendulumState& s) {
                lastAccepted = t;
                lastState = s;
            });
            ASSERT_EQ(lastAccepted, static_cast<double>(i) * h);
            ASSERT_EQ(run.time(), lastAccepted);
            ASSERT_EQ(run.state().angle, lastState.angle);
        }
    }
    // and advance itself ends on an awkward end time to the last bit
    DormandPrince dopri;
    PendulumState s{demoStart, 0.0};
    double t = 0.0;
    dopri.advance(s, params, t, 1.2345678901);
    EXPECT_EQ(t, 1.2345678901);
    dopri.advance(s, params, t, 1.2345678901);  // nothing left to do
    EXPECT_EQ(t, 1.2345678901);
}

TEST(DormandPrince, ErrorFallsWithTheTolerance)
{
    const ExactMotion exact(demoStart, params);
    double previousError = 1.0;
    for (double tol : {1e-4, 1e-6, 1e-8, 1e-10, 1e-12}) {
        SCOPED_TRACE(tol);
        MethodRun run(Method::DormandPrince, params, {demoStart, 0.0}, 10.0, {tol, tol});
        run.step();
        const double error = std::fabs(run.state().angle - exact.at(10.0).angle);
        // the global error after 10 s stays within ten times the per-step tolerance (measured
        // 2.5 to 6.6 times) and falls with every tighter tolerance
        EXPECT_LT(error, 10.0 * tol);
        // two decades tighter: at least 20 times smaller (measured 44 to 98 times)
        EXPECT_LT(error, previousError / 20.0);
        previousError = error;
    }
}

TEST(DormandPrince, MeasuredPeriodMatchesTheExactOne)
{
    for (double degrees : {10.0, 45.0, 90.0, 135.0, 170.0}) {
        SCOPED_TRACE(degrees);
        const double theta0 = degrees * M_PI / 180.0;
        const ExactMotion exact(theta0, params);
        MethodRun run(Method::DormandPrince, params, {theta0, 0.0}, 0.02, {1e-12, 1e-12});
        PeriodMeter meter(params);
        meter.add(0.0, run.state());
        while (run.time() < 3.25 * exact.period())
            run.step([&](double t, const PendulumState& s) { meter.add(t, s); });
        ASSERT_GE(meter.turningPointCount(), 5);
        // one part in a million (measured within 1e-11)
        EXPECT_NEAR(meter.meanPeriod() / exact.period(), 1.0, 1e-6);
        EXPECT_NEAR(meter.lastPeriod() / exact.period(), 1.0, 1e-6);
        // the first turning point after release is half a period later
        EXPECT_NEAR(meter.firstTurningPoint(), exact.period() / 2.0, 1e-6 * exact.period());
    }
}

}  // namespace
