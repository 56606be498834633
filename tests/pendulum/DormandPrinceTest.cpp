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

// advance() is the one use that lands: its last step is cut to end on the time asked for.
TEST(DormandPrince, AdvanceLandsExactlyOnItsEndTime)
{
    DormandPrince dopri;
    PendulumState s{demoStart, 0.0};
    double t = 0.0;
    dopri.advance(s, params, t, 1.2345678901);
    EXPECT_EQ(t, 1.2345678901);
    dopri.advance(s, params, t, 1.2345678901);  // nothing left to do
    EXPECT_EQ(t, 1.2345678901);
}

// As the method runs in the programs, its steps are its tolerance's alone: the output step
// neither caps them nor makes them land on its multiples. Runs at three output steps (none a
// binary fraction) take the very same accepted steps, and read the same states at the times
// they share from the continuous extension.
TEST(DormandPrince, StepsDoNotDependOnTheOutputStep)
{
    const Tolerance tol{1e-8, 1e-8};
    std::vector<std::vector<std::pair<double, PendulumState>>> accepted;
    std::vector<PendulumState> atSixSeconds;
    for (double h : {0.3, 0.02, 1.5}) {
        SCOPED_TRACE(h);
        MethodRun run(Method::DormandPrince, params, {demoStart, 0.0}, h, tol);
        std::vector<std::pair<double, PendulumState>>& steps = accepted.emplace_back();
        const long outputSteps = std::lround(6.0 / h);
        for (long i = 0; i < outputSteps; ++i)
            run.step([&](double t, const PendulumState& s) { steps.emplace_back(t, s); });
        atSixSeconds.push_back(run.state());
        EXPECT_NEAR(run.time(), 6.0, 1e-12);
    }
    ASSERT_GT(accepted[0].size(), 10u);
    for (size_t run = 1; run < accepted.size(); ++run) {
        ASSERT_EQ(accepted[run].size(), accepted[0].size());
        for (size_t i = 0; i < accepted[0].size(); ++i) {
            EXPECT_EQ(accepted[run][i].first, accepted[0][i].first);
            EXPECT_EQ(accepted[run][i].second.angle, accepted[0][i].second.angle);
        }
        // 6 s reached as 20 * 0.3, 300 * 0.02 and 4 * 1.5: the same time but for rounding, so
        // the same state to a few units in the last place of its rate of change times that
        EXPECT_NEAR(atSixSeconds[run].angle, atSixSeconds[0].angle, 1e-14);
        EXPECT_NEAR(atSixSeconds[run].angularVelocity, atSixSeconds[0].angularVelocity, 1e-14);
    }
    // its steps are longer than the output step of 0.02 s (measured 0.05 to 0.09 s at 1e-8) and
    // none of them ends on a multiple of it
    long longer = 0;
    for (size_t i = 1; i < accepted[1].size(); ++i)
        longer += accepted[1][i].first - accepted[1][i - 1].first > 0.02 ? 1 : 0;
    EXPECT_GT(longer, static_cast<long>(accepted[1].size()) / 2);
}

// The tolerance shows at the default output step: a looser one takes fewer and longer steps,
// rejects more on the way, and the next step it proposes is longer.
TEST(DormandPrince, StepsAndCountsFollowTheToleranceAtTheOutputStep)
{
    long previousAccepted = 0;
    double previousStep = 0.0;
    for (double tol : {1e-3, 1e-6, 1e-9, 1e-12}) {
        SCOPED_TRACE(tol);
        MethodRun run(Method::DormandPrince, params, {demoStart, 0.0}, 0.02, {tol, tol});
        for (int i = 0; i < 500; ++i)
            run.step();
        const DormandPrince& dopri = run.adaptive();
        if (previousAccepted > 0) {
            // three decades tighter: about four times the steps (measured 3.1 to 3.9 times)
            EXPECT_GT(dopri.accepted(), 2 * previousAccepted);
            EXPECT_LT(dopri.stepSize(), previousStep / 2.0);
        }
        previousAccepted = dopri.accepted();
        previousStep = dopri.stepSize();
    }
    // at 1e-3 fourteen steps for the 500 output steps (measured), at 1e-12 more than one per
    // output step (643)
    MethodRun loose(Method::DormandPrince, params, {demoStart, 0.0}, 0.02, {1e-3, 1e-3});
    for (int i = 0; i < 500; ++i)
        loose.step();
    EXPECT_LT(loose.adaptive().accepted(), 50);
    EXPECT_GT(loose.adaptive().rejected(), 0);
    EXPECT_GT(loose.adaptive().stepSize(), 0.5);
}

// At the default output step of 0.02 s the error at T = 10 s grows with the tolerance from 1e-10
// to 1e-3, a decade of error for a decade of tolerance.
TEST(DormandPrince, ErrorGrowsWithTheToleranceAtTheOutputStep)
{
    const ExactMotion exact(demoStart, params);
    double previousError = 0.0;
    for (double tol : {1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3}) {
        SCOPED_TRACE(tol);
        MethodRun run(Method::DormandPrince, params, {demoStart, 0.0}, 0.02, {tol, tol});
        for (int i = 0; i < 500; ++i)
            run.step();
        ASSERT_EQ(run.time(), 10.0);
        const double error = std::fabs(run.state().angle - exact.at(10.0).angle);
        // the global error after 10 s within ten times the per-step tolerance (measured 2.0 to
        // 6.5 times), and above a tenth of it
        EXPECT_LT(error, 10.0 * tol);
        EXPECT_GT(error, 0.1 * tol);
        // a decade looser: at least three times the error (measured 5.0 to 9.9 times)
        EXPECT_GT(error, 3.0 * previousError);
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
