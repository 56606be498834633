/*
 * Tests Graph2D against the engine singletons, which each SetUp installs. Constructing a graph
 * creates a DisplayControl panel and appends it to sceneManager's controls, and destroying the
 * graph removes it. setCapacity sizes each series window, and addSample appends to one series,
 * sliding the window once it is full. The value range only ever widens over all series. addSeries
 * copies whole arrays for at most three series, and valueLabel formats range values for display.
 */
#include "overlay/Graph2D.h"

#include "engine/shared/EngineState.h"
#include "overlay/DisplayControl.h"
#include "scene/SceneManager.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

class Graph : public EngineStateTest {
protected:
    void SetUp() override { useEngineSingletons(); }

    // Returns only the stored part of series s, its first seriesLength[s] values, not the whole
    // vector sized to the capacity.
    static std::vector<double> window(const Graph2D& g, int s)
    {
        return std::vector<double>(g.series[s].begin(), g.series[s].begin() + g.seriesLength[s]);
    }
};

TEST_F(Graph, ConstructionCreatesAndRegistersItsPanel)
{
    // Counted first because other controls may already be registered.
    const size_t before = sceneManager->controls.size();
    // The capture spans both construction and destruction, and the inner scope ends before the
    // output and the control count are checked.
    testsupport::CaptureStdout out;
    {
        Graph2D g(50, 60, 300, 200);
        ASSERT_EQ(sceneManager->controls.size(), before + 1);
        const DisplayControl* panel = g.control;
        EXPECT_EQ(sceneManager->controls.back(), panel);
        EXPECT_EQ(panel->content, &g);
        EXPECT_EQ(panel->x, 50);
        EXPECT_EQ(panel->y, 60);
        EXPECT_EQ(panel->width, 300);
        EXPECT_EQ(panel->height, 200);
        EXPECT_EQ(panel->panelMode, 1);
        EXPECT_EQ(panel->highlight, 0);
        EXPECT_EQ(g.minValue, 0.0f);
        EXPECT_EQ(g.maxValue, 1.0f);
        EXPECT_EQ(g.capacity, 10);
        EXPECT_EQ(g.sampleCount, 0);
        EXPECT_EQ(g.seriesCount, 0);
    }
    EXPECT_EQ(out.text(),
              "Creating scene object\nCreating control object\nAdding control object to scene\n");
    EXPECT_EQ(sceneManager->controls.size(), before) << "the panel leaves with its graph";
}

TEST_F(Graph, WindowSlidesOverTheLastCapacityValues)
{
    Graph2D g(0, 0, 100, 100);
    // With capacity 4 and six samples per series, each window keeps the last four: 3 to 6, and 30
    // to 60. Series 2 was never sampled, so its length stays 0.
    g.setCapacity(4, 0.1f);
    for (int i = 1; i <= 6; ++i) {
        g.addSample(i, 0);
        g.addSample(10 * i, 1);
    }
    EXPECT_EQ(window(g, 0), (std::vector<double>{3, 4, 5, 6}));
    EXPECT_EQ(window(g, 1), (std::vector<double>{30, 40, 50, 60}));
    EXPECT_EQ(g.sampleCount, 4) << "counts samples of series 0 up to the capacity";
    EXPECT_EQ(g.seriesLength[2], 0);

    // With capacity 1 only the newest sample stays.
    Graph2D single(0, 0, 100, 100);
    single.setCapacity(1, 0.1f);
    single.addSample(5, 0);
    single.addSample(7, 0);
    EXPECT_EQ(window(single, 0), (std::vector<double>{7}));
    EXPECT_EQ(single.sampleCount, 1);
}

TEST_F(Graph, SampleCountFollowsSeriesZeroOnly)
{
    Graph2D g(0, 0, 100, 100);
    g.setCapacity(10, 0.1f);
    // Samples to series 1 and 2 leave sampleCount unchanged.
    g.addSample(1, 1);
    g.addSample(1, 2);
    EXPECT_EQ(g.sampleCount, 0);
    g.addSample(1, 0);
    EXPECT_EQ(g.sampleCount, 1);
}

TEST_F(Graph, RangeOnlyWidens)
{
    Graph2D g(0, 0, 100, 100);
    g.setCapacity(3, 0.1f);
    // 0.5 lies inside [0, 1], so the range does not move.
    g.addSample(0.5, 0);
    EXPECT_EQ(g.minValue, 0.0f) << "the range always covers [0, 1]";
    EXPECT_EQ(g.maxValue, 1.0f);

    g.addSample(50, 0);
    g.addSample(-4, 1);
    // With capacity 3, the spike of 50 is shifted out, yet the maximum stays 50. The -4 went to
    // series 1 and still sets the minimum, so the range spans every series.
    for (int i = 0; i < 5; ++i)
        g.addSample(10 + i * 0.1, 0);  // the spike leaves the window
    EXPECT_EQ(window(g, 0), (std::vector<double>{10.2, 10.3, 10.4}));
    EXPECT_EQ(g.maxValue, 50.0f);
    EXPECT_EQ(g.minValue, -4.0f);
    EXPECT_EQ(valueLabel(g.maxValue), "50.0");
    EXPECT_EQ(valueLabel(g.minValue), "-4.0");
}

TEST_F(Graph, SetCapacityKeepsLengthsAndRange)
{
    Graph2D g(0, 0, 100, 100);
    g.setCapacity(5, 0.1f);
    g.addSample(3, 0);
    g.addSample(-2, 0);
    // Resizing to 8 keeps the two stored samples, sampleCount and the range, and resizes the
    // vector to 8.
    g.setCapacity(8, 0.25f);
    EXPECT_EQ(g.capacity, 8);
    EXPECT_EQ(g.gridScale, 0.25f);
    EXPECT_EQ(g.seriesLength[0], 2);
    EXPECT_EQ(g.sampleCount, 2);
    EXPECT_EQ(g.maxValue, 3.0f);
    EXPECT_EQ(g.minValue, -2.0f);
    EXPECT_EQ(g.series[0].size(), 8u);
}

TEST_F(Graph, MisuseStaysInsideTheStorage)
{
    // Samples before setCapacity, to a series index that does not exist, or after shrinking the
    // window below the stored length must neither write outside the arrays nor crash.
    Graph2D g(0, 0, 100, 100);
    // Before setCapacity the sample is dropped and the length stays 0. Indexes 3 and -1 are
    // ignored.
    g.addSample(4, 0);
    EXPECT_EQ(g.seriesLength[0], 0);
    g.addSample(4, 3);
    g.addSample(4, -1);
    g.setCapacity(5, 0.1f);
    for (int i = 0; i < 5; ++i)
        g.addSample(i, 0);
    // After shrinking from five stored values to capacity 2, the next sample lands at index 1, the
    // last slot.
    g.setCapacity(2, 0.1f);
    g.addSample(9, 0);
    EXPECT_EQ(g.series[0].size(), 2u);
    EXPECT_EQ(g.series[0][1], 9.0);
}

TEST_F(Graph, EnableSeriesStopsAtThree)
{
    Graph2D g(0, 0, 100, 100);
    for (int i = 0; i < 5; ++i)
        g.enableSeries();
    EXPECT_EQ(g.seriesCount, 3);
}

TEST_F(Graph, AddSeriesCopiesWidensAndRefusesAFourth)
{
    Graph2D g(0, 0, 100, 100);
    const double a[] = {1, 7, 3};
    const double b[] = {-2, 0};
    // addSeries returns the new series count. sampleCount and gridScale follow the latest series
    // (length 2, scale 0.25), and the range widens to 7 and -2.
    EXPECT_EQ(g.addSeries(a, 3, 0.5f), 1);
    EXPECT_EQ(g.addSeries(b, 2, 0.25f), 2);
    EXPECT_EQ(g.sampleCount, 2);
    EXPECT_EQ(g.gridScale, 0.25f);
    EXPECT_EQ(g.series[0], (std::vector<double>{1, 7, 3}));
    EXPECT_EQ(g.series[1], (std::vector<double>{-2, 0}));
    EXPECT_EQ(g.maxValue, 7.0f);
    EXPECT_EQ(g.minValue, -2.0f);
    EXPECT_EQ(g.addSeries(a, 3, 0.5f), 3);

    const double spike[] = {1000};
    // The fourth series is refused with a printed message, and count, samples, scale and range all
    // stay as they were.
    testsupport::CaptureStdout out;
    g.addSeries(spike, 1, 9.0f);
    EXPECT_EQ(out.text(), "\n maksymalnie 3 wykresy\n");
    EXPECT_EQ(g.seriesCount, 3);
    EXPECT_EQ(g.sampleCount, 3);
    EXPECT_EQ(g.gridScale, 0.5f);
    EXPECT_EQ(g.maxValue, 7.0f) << "a refused series does not widen the range";
}

TEST(ValueLabel, FitsAnyFloat)
{
    // FLT_MAX has 39 integer digits, so with ".0" its label is 41 characters and 42 with the sign;
    // each label must hold the whole value without cutting it.
    struct Case {
        const char* name;
        float value;
        std::string text;
    } cases[] = {
        {"one decimal", 33.217f, "33.2"},
        {"padded to two characters", 1.0f, "1.0"},
        {"largest float: 41 characters",
         FLT_MAX, "340282346638528859811704183484516925440.0"},
        {"most negative float: 42 characters",
         -FLT_MAX, "-340282346638528859811704183484516925440.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueLabel(c.value), c.text);
    }
}

}  // namespace
