#include "pendulum/ExactMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

const PendulumParams params{};
constexpr double degree = M_PI / 180.0;

// The period as a power series in k = sin(amplitude / 2), independent of the elliptic integrals:
// T = T0 * sum over n of ((2n)! / (2^(2n) (n!)^2))^2 k^(2n).
double seriesPeriod(double k)
{
    double sum = 0.0;
    double coefficient = 1.0;
    double power = 1.0;
    for (int n = 0; n < 4000; ++n) {
        sum += coefficient * coefficient * power;
        coefficient *= (2.0 * n + 1.0) / (2.0 * n + 2.0);
        power *= k * k;
    }
    return smallAnglePeriod(params) * sum;
}

TEST(ExactMotion, StartAnglesOutsideOneTo179DegreesAreRefused)
{
    struct Case {
        const char* name;
        double degrees;
    } refused[] = {
        {"balanced on top", 0.0},
        {"hanging at rest", 180.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
        {"negative", -10.0},
        {"past the bottom", 190.0},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"just below one degree", 0.999},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(startAngleProblem(c.degrees), "");
        try {
            ExactMotion motion(c.degrees * degree, params);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("start angle"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("1 to 179 degrees"), std::string::npos) << e.what();
        }
    }
    for (double degrees : {1.0, 179.0}) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(startAngleProblem(degrees), "");
        const ExactMotion motion(degrees * degree, params);
        EXPECT_TRUE(std::isfinite(motion.period()));
        for (double t : {0.0, 0.37, 3.0, 50.0}) {
            const PendulumState s = motion.at(t);
            EXPECT_TRUE(std::isfinite(s.angle) && std::isfinite(s.angularVelocity)) << t;
        }
        EXPECT_NEAR(motion.at(0.0).angle, degrees * degree, 1e-12);
    }
    EXPECT_THROW(ExactMotion(M_PI / 2, {9.81, 0.0}), std::invalid_argument);
    EXPECT_THROW(ExactMotion(M_PI / 2, {-9.81, 6.0}), std::invalid_argument);
}

TEST(ExactMotion, PeriodAgreesWithItsSeriesAndTheSmallAngleLimit)
{
    // (from 1 degree, a swing to 179 degrees from the bottom, the series needs far more terms)
    for (double degrees : {10.0, 45.0, 90.0, 135.0, 170.0, 179.0}) {
        SCOPED_TRACE(degrees);
        const ExactMotion motion(degrees * degree, params);
        const double k = std::sin(std::fabs(degrees * degree - M_PI) / 2.0);
        // to round-off of the elliptic integral
        EXPECT_NEAR(motion.period() / seriesPeriod(k), 1.0, 1e-12);
        EXPECT_GT(motion.period(), smallAnglePeriod(params));
    }
    // one degree from the bottom the swing is as good as small: T0 (1 + phi0^2 / 16)
    const double phi0 = 1.0 * degree;
    EXPECT_NEAR(ExactMotion(179.0 * degree, params).period() / smallAnglePeriod(params),
                1.0 + phi0 * phi0 / 16.0, 1e-9);
    EXPECT_NEAR(smallAnglePeriod(params), 2.0 * M_PI * std::sqrt(6.0 / 9.81), 1e-15);
}

TEST(ExactMotion, KeepsTheEnergyAndTurnsAtTheStartAngle)
{
    for (double degrees : {10.0, 135.0, 170.0}) {
        SCOPED_TRACE(degrees);
        const ExactMotion motion(degrees * degree, params);
        const PendulumState start{degrees * degree, 0.0};
        const double e0 = totalEnergy(start, params, 1.5);
        for (double t = 0.0; t < 30.0; t += 0.173) {
            // energy to round-off of the elliptic functions
            EXPECT_NEAR(totalEnergy(motion.at(t), params, 1.5), e0, 1e-11 * e0) << t;
        }
        // half a period on, it stands still on the other side; a whole period on, back at the start
        const PendulumState half = motion.at(motion.period() / 2.0);
        EXPECT_NEAR(half.angle, 2.0 * M_PI - start.angle, 1e-12);
        EXPECT_NEAR(half.angularVelocity, 0.0, 1e-12);
        const PendulumState later = motion.at(7.0 * motion.period());
        EXPECT_NEAR(later.angle, start.angle, 1e-12);
    }
}

}  // namespace
