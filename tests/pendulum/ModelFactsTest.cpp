#include "pendulum/Angles.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/ModelDefaults.h"
#include "pendulum/SwingEnergy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The start both programs share is the demonstration's: 3 pi / 4 from the upward vertical, to
// the bit, so that runs in the lab, the study tool and the demonstration begin alike.
TEST(ModelDefaults, StartWhereTheDemonstrationStarts)
{
    const ModelDefaults d = defaultModel();
    EXPECT_EQ(d.params.gravity, 9.81);
    EXPECT_EQ(d.params.length, 6.0);
    EXPECT_EQ(d.mass, 1.5);
    EXPECT_EQ(d.stepSize, 0.02);
    EXPECT_EQ(d.tolerance.relative, 1e-8);
    EXPECT_EQ(d.tolerance.absolute, 1e-8);
    EXPECT_EQ(thetaFromAmplitude({d.amplitudeDegrees, Side::Right}), 3.0 * pi / 4.0);
}

TEST(Angles, AmplitudeAndThetaDescribeTheSameStart)
{
    struct Case {
        const char* name;
        double thetaDegrees;
        double amplitude;
        Side side;
    } cases[] = {
        {"the demonstration's start", 135.0, 45.0, Side::Right},
        {"nearly hanging, right", 179.0, 1.0, Side::Right},
        {"nearly on top, right", 1.0, 179.0, Side::Right},
        {"left of the pivot", 225.0, 45.0, Side::Left},
        {"nearly on top, left", 359.0, 179.0, Side::Left},
        {"a turn further", 135.0 + 720.0, 45.0, Side::Right},
        {"a turn back", 225.0 - 360.0, 45.0, Side::Left},
        {"hanging", 180.0, 0.0, Side::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Amplitude a = amplitudeFromThetaDegrees(c.thetaDegrees);
        EXPECT_DOUBLE_EQ(a.degrees, c.amplitude);
        EXPECT_EQ(a.side, c.side);
        const double back = thetaDegreesFromAmplitude(a.degrees, a.side);
        EXPECT_DOUBLE_EQ(std::fmod(back - c.thetaDegrees + 720.0, 360.0), 0.0);
    }
    // a typed angle goes to its amplitude and back to the same bits
    for (double theta : {137.3, 1.0, 90.125, 179.99, 181.7, 300.3, 359.0}) {
        const Amplitude a = amplitudeFromThetaDegrees(theta);
        EXPECT_EQ(thetaFromAmplitude(a), degreesToRadians(theta)) << theta;
    }
    EXPECT_DOUBLE_EQ(radiansToDegrees(degreesToRadians(123.4)), 123.4);
}

// One turn around the lowest point: pi stays pi, a swing on the left stays above pi, a rotation
// wraps at the top, never at the bottom.
TEST(Angles, ThetaWrapsAroundTheLowestPoint)
{
    struct Case {
        double theta;
        double wrapped;
    } cases[] = {
        {pi, pi},
        {1.25 * pi, 1.25 * pi},
        {0.75 * pi, 0.75 * pi},
        {0.75 * pi + 2.0 * pi, 0.75 * pi},
        {0.75 * pi - 6.0 * pi, 0.75 * pi},
        {-0.25 * pi, 1.75 * pi},
        {2.0 * pi, 0.0},
        {-1e-300, 0.0},  // just below a whole turn: not 2 pi
        {-1126.8, -1126.8 + 180.0 * 2.0 * pi},
        {7.0, 7.0 - 2.0 * pi},
        {-0.5, 2.0 * pi - 0.5},
    };
    for (const Case& c : cases) {
        const double w = wrapTheta(c.theta);
        EXPECT_NEAR(w, c.wrapped, 1e-9) << c.theta;
        EXPECT_GE(w, 0.0) << c.theta;
        EXPECT_LT(w, 2.0 * pi) << c.theta;
    }
    EXPECT_TRUE(std::isnan(wrapTheta(NAN)));  // a run that blew up is not made to look sane

    // differences: the short way round, (-pi, pi]
    struct Difference {
        double delta;
        double wrapped;
    } differences[] = {
        {2.0 * pi - 0.1, -0.1}, {-4.0 * pi + 0.2, 0.2}, {pi, pi}, {-pi, pi}, {0.3, 0.3}, {-0.3, -0.3},
    };
    for (const Difference& d : differences)
        EXPECT_NEAR(wrapAngleDifference(d.delta), d.wrapped, 1e-12) << d.delta;
}

// Measured from the lowest point: nothing at rest at the bottom, 2 m g L balanced on top, and the
// start's energy is the swing's own (about 7.36 J less than the demonstration's chart shows).
TEST(SwingEnergy, IsMeasuredFromTheLowestPoint)
{
    const PendulumParams p{9.81, 6.0};
    const double m = 1.5;
    struct Case {
        const char* name;
        PendulumState s;
        double potential;
        double kinetic;
    } cases[] = {
        {"hanging at rest", {pi, 0.0}, 0.0, 0.0},
        {"through the bottom", {pi, 2.0}, 0.0, 0.5 * m * 36.0 * 4.0},
        {"balanced on top", {0.0, 0.0}, 2.0 * m * 9.81 * 6.0, 0.0},
        {"level with the pivot, left", {1.5 * pi, -1.0}, m * 9.81 * 6.0, 0.5 * m * 36.0},
        {"the demonstration's start", {0.75 * pi, 0.0}, m * 9.81 * 6.0 * (1.0 - std::sqrt(0.5)), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Energies e = swingEnergies(c.s, p, m);
        EXPECT_NEAR(e.potential, c.potential, 1e-12);
        EXPECT_NEAR(e.kinetic, c.kinetic, 1e-12);
        EXPECT_EQ(e.total, e.potential + e.kinetic);
        // the same state on the demonstration's chart: 0.5 below the bottom and L above it
        EXPECT_NEAR(totalEnergy(c.s, p, m) - e.total, m * 9.81 * 0.5, 1e-12);
    }
    EXPECT_NEAR(swingEnergies({0.75 * pi, 0.0}, p, m).total, 25.8595, 1e-4);

    // A half-degree swing keeps its digits: computed as 1 + cos theta, the cancellation near the
    // bottom would cost it about 5e-13; theta itself, stored near pi, is good to about 1e-14.
    const double a = degreesToRadians(0.5);
    const double series = m * 9.81 * 6.0 *
        (a * a / 2.0 - std::pow(a, 4) / 24.0 + std::pow(a, 6) / 720.0 - std::pow(a, 8) / 40320.0);
    EXPECT_NEAR(swingEnergies({pi - a, 0.0}, p, m).potential / series, 1.0, 5e-14);
    EXPECT_DOUBLE_EQ(relativeEnergyError(26.0, 25.0), 0.04);
}

}  // namespace
