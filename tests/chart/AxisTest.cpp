/*
 * Tests the chart axis builders from tables of cases: niceStep rounding, linear ticks, symmetric
 * and from-zero ranges, logarithmic decades with their major and minor ticks, and the mapping of a
 * value to its fraction along an axis. Each case carries a name that is streamed into the failure
 * message, so a failing row can be told apart.
 */
#include "chart/Axis.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Ticks compared by value with a relative tolerance: they are products of a step and an integer.
void expectTicks(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& name)
{
    // ASSERT leaves this helper on a size mismatch, so the loop never reads past either vector.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1e-300, std::fabs(expected[i]))) << name << " tick " << i;
}

TEST(NiceStep, RoundsToOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        double raw;
        double up, nearest;
    };
    // up never goes below the raw value (1.2 goes to 2). The nearest cases agree with nearness by
    // ratio: 3.3 is 1.65 times 2, but 5 is only 1.52 times 3.3, so 3.3 goes to 5. The last row
    // checks that a value a rounding error above 1 stays at 1.
    const Case cases[] = {
        {1.0, 1.0, 1.0},       {1.2, 2.0, 1.0},      {1.5, 2.0, 2.0},       {3.0, 5.0, 2.0},
        {3.3, 5.0, 5.0},       {7.0, 10.0, 5.0},     {8.0, 10.0, 10.0},     {0.0017, 0.002, 0.002},
        {4.1e-7, 5e-7, 5e-7},  {2.0e9, 2.0e9, 2.0e9}, {1.0000000000001, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(chart::niceStep(c.raw, chart::Rounding::up), c.up, c.up * 1e-12) << c.raw;
        EXPECT_NEAR(chart::niceStep(c.raw, chart::Rounding::nearest), c.nearest, c.nearest * 1e-12) << c.raw;
    }
}

TEST(LinearAxis, RangesToTicks)
{
    struct Case {
        const char* name;
        double low, high, step;
        double expectedStep;
        std::vector<double> ticks;
    };
    // Ticks are multiples of the step that lie within the range: from -0.37 to 2.61 at 0.5 the
    // first is 0, not -0.5. An empty range at 3 widens to 3 to 4.
    const Case cases[] = {
        {"unit range: a sixth is near 0.2", 0.0, 1.0, 0.0, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {"ends between multiples", -0.37, 2.61, 0.0, 0.5, {0, 0.5, 1.0, 1.5, 2.0, 2.5}},
        {"negative only", -7.3e-5, -1.1e-5, 0.0, 1e-5, {-7e-5, -6e-5, -5e-5, -4e-5, -3e-5, -2e-5}},
        {"given step", 0.0, 200.0, 50.0, 50.0, {0, 50, 100, 150, 200}},
        {"empty range opens one unit", 3.0, 3.0, 0.0, 0.2, {3.0, 3.2, 3.4, 3.6, 3.8, 4.0}},
    };
    for (const Case& c : cases) {
        const chart::Axis a = chart::linear(c.low, c.high, c.step);
        EXPECT_FALSE(a.logarithmic) << c.name;
        EXPECT_NEAR(a.step, c.expectedStep, c.expectedStep * 1e-12) << c.name;
        expectTicks(a.ticks, c.ticks, c.name);
        // fraction maps the axis's own ends to 0 and 1, whatever low and high the builder chose.
        EXPECT_DOUBLE_EQ(a.fraction(a.low), 0.0) << c.name;
        EXPECT_DOUBLE_EQ(a.fraction(a.high), 1.0) << c.name;
    }
}

TEST(LinearAxis, SymmetricRangeFitsTheDataWithRoundTicks)
{
    struct Case {
        const char* name;
        double maxAbs, limit;
    };
    // The limit is the smallest 1, 2 or 5 times a power of ten at or above |maxAbs| (1.7e-4 gives
    // 2e-4, 2.1 gives 5). The sign is ignored, 0 falls to the 1e-9 floor passed below, and
    // infinity is held to 1e300.
    const Case cases[] = {
        {"just above 1e-4", 1.7e-4, 2e-4},
        {"just below 5e-3", 3.2e-3, 5e-3},
        {"exactly 1e-2", 1e-2, 1e-2},
        {"large", 2.1, 5.0},
        {"negative extreme", -0.3, 0.5},
        {"nothing yet: the floor", 0.0, 1e-9},
        {"infinite: still a finite axis", INFINITY, 1e300},
    };
    for (const Case& c : cases) {
        const chart::Axis a = chart::symmetric(c.maxAbs, 1e-9);
        EXPECT_NEAR(a.high, c.limit, c.limit * 1e-12) << c.name;
        expectTicks(a.ticks, {-a.high, -a.high / 2, 0.0, a.high / 2, a.high}, c.name);
        EXPECT_EQ(a.low, -a.high) << c.name;
        // The axis always covers the data, with infinity measured against the 1e300 cap.
        EXPECT_GE(a.high, std::fabs(c.maxAbs) > 1e300 ? 1e300 : std::fabs(c.maxAbs)) << c.name;
    }
}

TEST(LinearAxis, FromZeroEndsAtTheData)
{
    struct Case {
        const char* name;
        double high, minimum;
        double top;
        std::vector<double> ticks;
    };
    // high stays at the data's top, not at the next round tick, so the last tick is the highest
    // multiple at or below it (37 ends at 30). A top of 0 is raised to the minimum of 10.
    const Case cases[] = {
        {"between round ticks", 37.0, 10.0, 37.0, {0, 10, 20, 30}},
        {"a minute", 60.08, 10.0, 60.08, {0, 20, 40, 60}},
        {"at start: the minimum", 0.0, 10.0, 10.0, {0, 2, 4, 6, 8, 10}},
        {"long run", 7300.0, 10.0, 7300.0, {0, 2000, 4000, 6000}},
    };
    for (const Case& c : cases) {
        const chart::Axis a = chart::fromZero(c.high, c.minimum);
        EXPECT_EQ(a.low, 0.0) << c.name;
        EXPECT_DOUBLE_EQ(a.high, c.top) << c.name;
        expectTicks(a.ticks, c.ticks, c.name);
    }
}

TEST(LogarithmicAxis, RangesToLabelledDecades)
{
    struct Case {
        const char* name;
        double low, high;
        chart::LogTicks how;
        std::vector<double> ticks;
        size_t minor;
    };
    // study subdivides short ranges; fromTop counts ticks down from the upper end, at most
    // maxSteps = 6 of them.
    chart::LogTicks study;
    study.subdivide = true;
    chart::LogTicks fromTop;
    fromTop.maxSteps = 6;
    fromTop.fromTop = true;
    // Four decades label every one. Under 2.5 decades 2 and 5 join 1 (0.15 to 30 gives seven
    // labels). Fourteen decades label every second power, aligned to 10^0, with no minor ticks.
    // Counted from the top, steps are anchored at high, so 1e-1 down in twos reaches 1e-9.
    const Case cases[] = {
        {"four decades, every one", 3e-7, 2e-3, study, {1e-6, 1e-5, 1e-4, 1e-3}, 32},
        {"under 2.5 decades: 2 and 5 too", 0.15, 30.0, study, {0.2, 0.5, 1, 2, 5, 10, 20}, 13},
        {"fourteen decades: every second, from 10^0", 1e-13, 3.0, study,
         {1e-12, 1e-10, 1e-8, 1e-6, 1e-4, 1e-2, 1}, 0},
        {"eight decades counted from the top", 1e-9, 1e-1, fromTop, {1e-9, 1e-7, 1e-5, 1e-3, 1e-1}, 68},
        {"sixteen decades counted from the top", 1e-16, 1.0, fromTop, {1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1}, 0},
    };
    for (const Case& c : cases) {
        const chart::Axis a = chart::logarithmic(c.low, c.high, c.how);
        EXPECT_TRUE(a.logarithmic) << c.name;
        expectTicks(a.ticks, c.ticks, c.name);
        EXPECT_EQ(a.minorTicks.size(), c.minor) << c.name;
        // No minor tick may fall outside the requested range.
        for (double v : a.minorTicks)
            EXPECT_TRUE(v >= c.low && v <= c.high) << c.name << " minor " << v;
    }
}

TEST(LogarithmicAxis, FractionIsLinearInTheLogarithm)
{
    // On a log axis 1e-5 lies halfway, three decades from 1e-8 and from 1e-2.
    const chart::Axis a = chart::logarithmic(1e-8, 1e-2, chart::LogTicks{});
    EXPECT_NEAR(a.fraction(1e-8), 0.0, 1e-12);
    EXPECT_NEAR(a.fraction(1e-5), 0.5, 1e-12);
    EXPECT_NEAR(a.fraction(1e-2), 1.0, 1e-12);
}

TEST(LogarithmicAxis, WholeDecadesAroundTheData)
{
    struct Case {
        const char* name;
        double lo, hi;
        double low, high;
    };
    // Ranges widen outward to whole decades: a single value gets the decade around it, a low of 0
    // rises to 1e-16, and an infinite high is capped at 1e300.
    const Case cases[] = {
        {"inside decades", 3e-9, 0.02, 1e-9, 1e-1},
        {"exact decades stay", 1e-6, 1e-3, 1e-6, 1e-3},
        {"one value: one decade", 2e-5, 2e-5, 1e-5, 1e-4},
        {"zero: the floor", 0.0, 1e-3, 1e-16, 1e-3},
        {"infinite: still finite", 1e-3, INFINITY, 1e-3, 1e300},
    };
    for (const Case& c : cases) {
        const chart::Axis a = chart::logDecades(c.lo, c.hi);
        EXPECT_NEAR(std::log10(a.low), std::log10(c.low), 1e-9) << c.name;
        EXPECT_NEAR(std::log10(a.high), std::log10(c.high), 1e-9) << c.name;
        ASSERT_FALSE(a.ticks.empty()) << c.name;
        // The top tick must be the axis's high, and at most seven ticks appear, even across the
        // roughly 303 decades of the infinite case.
        EXPECT_NEAR(std::log10(a.ticks.back()), std::log10(a.high), 1e-9) << c.name << ": the top stays labelled";
        EXPECT_LE(a.ticks.size(), 7u) << c.name;
    }
}

}  // namespace
