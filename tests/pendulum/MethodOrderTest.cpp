#include "MethodExpectations.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Global error against the exact motion: each fixed-step method of the registry, run over the same
// 10 s with halved steps, must lose accuracy like h^p with p the order its expectation gives.

namespace {

const PendulumParams params{};  // g = 9.81, L = 6
constexpr double demoStart = 3.0 * M_PI / 4.0;  // 135 degrees, the demonstration's start

// |theta(T) - theta_exact(T)| after running `method` with steps of h up to about `duration`.
double globalError(Method method, double h, double duration)
{
    const ExactMotion exact(demoStart, params);
    MethodRun run(method, params, {demoStart, 0.0}, h);
    const long steps = std::lround(duration / h);
    for (long i = 0; i < steps; ++i)
        run.step();
    return std::fabs(run.state().angle - exact.at(run.time()).angle);
}

// Least-squares slope of log(error) against log(h).
double fittedOrder(const std::vector<double>& h, const std::vector<double>& error)
{
    double mx = 0.0;
    double my = 0.0;
    for (size_t i = 0; i < h.size(); ++i) {
        mx += std::log(h[i]);
        my += std::log(error[i]);
    }
    mx /= static_cast<double>(h.size());
    my /= static_cast<double>(h.size());
    double sxy = 0.0;
    double sxx = 0.0;
    for (size_t i = 0; i < h.size(); ++i) {
        sxy += (std::log(h[i]) - mx) * (std::log(error[i]) - my);
        sxx += (std::log(h[i]) - mx) * (std::log(h[i]) - mx);
    }
    return sxy / sxx;
}

TEST(MethodOrder, FittedSlopeMatchesTheTheory)
{
    // From 0.025 s down to 1/640 s: fine enough that forward Euler's growing energy has not yet
    // thrown the swing over the top, coarse enough that RK4 stays above round-off (its error at
    // the finest step is about 1e-12 rad).
    std::vector<double> steps;
    for (int k = 0; k <= 4; ++k)
        steps.push_back(0.025 / std::pow(2.0, k));
    for (const MethodInfo& m : allMethods()) {
        if (m.adaptive)
            continue;  // measured against its tolerance (DormandPrinceTest)
        SCOPED_TRACE(m.name);
        const MethodExpectation* expected = expectationFor(m);
        ASSERT_NE(expected, nullptr);
        std::vector<double> errors;
        for (double h : steps)
            errors.push_back(globalError(m.method, h, 10.0));
        // within 0.15 of the order the theory gives
        EXPECT_NEAR(fittedOrder(steps, errors), expected->order, 0.15);
    }
}

TEST(MethodOrder, ExactMotionAgreesWithFineRungeKutta4)
{
    // RK4 with h = 1e-4 is accurate to about 1e-15 rad per swing; the exact motion must follow it
    // to 1e-9 rad at every step of 10 s, the angle and the angular velocity alike.
    const double h = 1e-4;
    const ExactMotion exact(demoStart, params);
    MethodRun run(Method::RungeKutta4, params, {demoStart, 0.0}, h);
    double worstAngle = 0.0;
    double worstVelocity = 0.0;
    for (long i = 0; i < 100000; ++i) {
        run.step();
        const PendulumState e = exact.at(run.time());
        worstAngle = std::max(worstAngle, std::fabs(run.state().angle - e.angle));
        worstVelocity = std::max(worstVelocity, std::fabs(run.state().angularVelocity - e.angularVelocity));
    }
    EXPECT_NEAR(run.time(), 10.0, 1e-12);
    EXPECT_LT(worstAngle, 1e-9);
    EXPECT_LT(worstVelocity, 1e-9);
}

}  // namespace
