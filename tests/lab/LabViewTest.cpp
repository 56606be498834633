#include "lab/ChartScale.h"
#include "lab/PanelPlacement.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ChartScale, SymmetricRangeFitsTheDataWithRoundTicks)
{
    struct Case {
        const char* name;
        double maxAbs, limit;
    };
    const Case cases[] = {
        {"just above 1e-4", 1.7e-4, 2e-4},
        {"just below 5e-3", 3.2e-3, 5e-3},
        {"exactly 1e-2", 1e-2, 1e-2},
        {"large", 2.1, 5.0},
        {"nothing yet: the floor", 0.0, 1e-9},
    };
    for (const Case& c : cases) {
        const chartscale::Axis a = chartscale::symmetric(c.maxAbs, 1e-9);
        EXPECT_NEAR(a.high, c.limit, c.limit * 1e-12) << c.name;
        EXPECT_EQ(a.low, -a.high) << c.name;
        ASSERT_EQ(a.ticks.size(), 5u) << c.name;
        EXPECT_EQ(a.ticks[2], 0.0) << c.name;
        EXPECT_GE(a.high, c.maxAbs) << c.name;
    }
}

TEST(ChartScale, TimeAxisAndLogDecades)
{
    // the data reaches the right edge; round ticks inside
    const chartscale::Axis t = chartscale::time(37.0, 10.0);
    EXPECT_DOUBLE_EQ(t.high, 37.0);
    EXPECT_EQ(t.ticks, (std::vector<double>{0, 10, 20, 30}));
    const chartscale::Axis minute = chartscale::time(60.08, 10.0);
    EXPECT_EQ(minute.ticks, (std::vector<double>{0, 20, 40, 60}));
    const chartscale::Axis start = chartscale::time(0.0, 10.0);
    EXPECT_DOUBLE_EQ(start.high, 10.0);
    EXPECT_EQ(start.ticks.size(), 6u);  // 0, 2, ..., 10

    const chartscale::Axis log = chartscale::logDecades(3e-9, 0.02);
    EXPECT_NEAR(std::log10(log.low), -9.0, 1e-12);
    EXPECT_NEAR(std::log10(log.high), -1.0, 1e-12);
    EXPECT_EQ(log.ticks.size(), 5u);  // eight decades: every second one labelled
    // values below the floor of the double's resolution do not stretch the axis for ever
    EXPECT_GE(chartscale::logDecades(0.0, 1e-3).low, 1e-16);
}

TEST(PanelPlacement, TitleStripStaysReachable)
{
    struct Case {
        const char* name;
        int x, y, width, windowWidth, windowHeight;
        int keptX, keptY;
    };
    const Case cases[] = {
        {"inside stays", 100, 200, 300, 1024, 720, 100, 200},
        {"past the right edge", 2000, 100, 300, 1024, 720, 964, 100},
        {"past the left edge", -900, 100, 300, 1024, 720, -240, 100},
        {"above the top", 10, -50, 300, 1024, 720, 10, 0},
        {"below the bottom", 10, 900, 300, 1024, 720, 10, 705},
        {"window made smaller", 700, 600, 300, 640, 480, 580, 465},
        {"narrow panel wholly in", 2000, 10, 40, 1024, 720, 984, 10},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        PanelPlacement::keepReachable(x, y, c.width, c.windowWidth, c.windowHeight);
        EXPECT_EQ(x, c.keptX) << c.name;
        EXPECT_EQ(y, c.keptY) << c.name;
    }
}

}  // namespace
