#include "pendulum/PendulumPhysics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double startAngle = 2.356194490192345;  // 3 pi / 4
constexpr double h = 0.02;
constexpr double mass = 1.5;

TEST(PendulumPhysics, DerivativesFollowTheEquationFromTheUpwardVertical)
{
    const PendulumParams p{9.81, 6.0};
    struct Case {
        const char* name;
        double angle, omega;
        double expectedAcceleration;
    } cases[] = {
        {"balanced on top", 0.0, 0.7, 0.0},
        {"horizontal, right", M_PI / 2, -1.0, 9.81 / 6.0},
        {"horizontal, left: pulled back the other way", -M_PI / 2, 0.0, -9.81 / 6.0},
        {"start position", startAngle, 0.0, 9.81 / 6.0 * std::sin(startAngle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PendulumState d = derivatives({c.angle, c.omega}, p);
        EXPECT_EQ(d.angle, c.omega);
        // sin(pi) and friends are not exact zeros; a few ulps of g / L
        EXPECT_NEAR(d.angularVelocity, c.expectedAcceleration, 1e-15);
    }
}

TEST(PendulumPhysics, SemiImplicitEulerMovesTheAngleWithTheOldVelocity)
{
    const PendulumParams p{9.81, 6.0};
    PendulumState s{1.0, 2.0};
    stepEuler(s, p, h);
    EXPECT_EQ(s.angle, 1.0 + h * 2.0);
    // the velocity update sees the new angle, not the old one
    EXPECT_EQ(s.angularVelocity, 2.0 + h * (9.81 / 6.0) * std::sin(1.0 + h * 2.0));
}

TEST(PendulumPhysics, EnergiesAtRestAndInMotion)
{
    const PendulumParams p{9.81, 6.0};
    // at rest straight below the pivot only the 0.5 reference offset is left: 0.5 m g
    EXPECT_DOUBLE_EQ(totalEnergy({M_PI, 0.0}, p, mass), 7.3575);
    EXPECT_DOUBLE_EQ(kineticEnergy(2.0, p, mass), 0.5 * mass * 144.0);
    EXPECT_DOUBLE_EQ(potentialEnergy(6.0, p, mass), 9.81 * mass * 12.5);
}

// The energy of a 10 000-step swing from 3 pi / 4, sampled after every step, split in quarters.
struct EnergyRun {
    double drift;                // final energy minus the starting one
    double lowest[4], highest[4];  // per quarter, relative to the start
};

EnergyRun run(int integrator)
{
    const PendulumParams p{9.81, 6.0};
    PendulumState s{startAngle, 0.0};
    const double start = totalEnergy(s, p, mass);
    EnergyRun r{};
    for (int q = 0; q < 4; ++q) {
        r.lowest[q] = 1e300;
        r.highest[q] = -1e300;
        for (int k = 0; k < 2500; ++k) {
            step(s, p, integrator, h);
            const double e = totalEnergy(s, p, mass) - start;
            r.lowest[q] = std::min(r.lowest[q], e);
            r.highest[q] = std::max(r.highest[q], e);
        }
    }
    r.drift = totalEnergy(s, p, mass) - start;
    return r;
}

TEST(PendulumEnergy, SemiImplicitEulerOscillatesWithinAFixedBand)
{
    const EnergyRun r = run(Euler);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        // measured: -0.315 to +0.322 in every quarter of the run (about 1 % of 33.2)
        EXPECT_GT(r.lowest[q], -0.35);
        EXPECT_LT(r.highest[q], 0.35);
    }
    // A symplectic method does not pump energy in or out: the last quarter's band is as wide as
    // the first one's (measured equal to 1e-6).
    EXPECT_NEAR(r.highest[3] - r.lowest[3], r.highest[0] - r.lowest[0], 1e-3);
}

TEST(PendulumEnergy, MidpointGainsEnergySteadily)
{
    const EnergyRun r = run(Midpoint);
    // measured +0.0225 after 10 000 steps, growing by about 0.0056 a quarter
    EXPECT_GT(r.drift, 0.015);
    EXPECT_LT(r.drift, 0.035);
    for (int q = 1; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_GT(r.highest[q], r.highest[q - 1] + 0.004);
        EXPECT_GT(r.lowest[q], r.lowest[q - 1] + 0.004);
    }
}

TEST(PendulumEnergy, RungeKutta4LosesEnergyAndDriftsLeast)
{
    const EnergyRun r = run(RungeKutta4);
    const EnergyRun midpoint = run(Midpoint);
    // measured -8.2e-7 after 10 000 steps, losing about 2e-7 a quarter
    EXPECT_LT(r.drift, -4e-7);
    EXPECT_GT(r.drift, -2e-6);
    for (int q = 1; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_LT(r.lowest[q], r.lowest[q - 1] - 1e-7);
    }
    // four orders of magnitude below the midpoint method's drift (measured 2.7e4 times smaller)
    EXPECT_LT(std::fabs(r.drift) * 1e4, std::fabs(midpoint.drift));
}

}  // namespace
