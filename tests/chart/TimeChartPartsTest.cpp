// The parts of a chart against time that need no window: the value-to-pixel mapping the lab's
// chart and the study's plots share, the legend's arrangement, and the fitted value axes.
#include "chart/LegendLayout.h"
#include "chart/PixelScale.h"
#include "chart/TimeAxes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PixelScale, LaysValuesAlongThePixelsEitherWay)
{
    struct Case {
        const char* name;
        chart::Axis axis;
        double from, to, value, pixel;
    };
    const Case cases[] = {
        {"linear, left to right", chart::linear(0.0, 10.0), 100.0, 300.0, 2.5, 150.0},
        {"linear, upwards on a screen", chart::linear(-1.0, 1.0), 400.0, 100.0, 0.5, 175.0},
        {"logarithmic, a decade a third", chart::logDecades(1e-6, 1e-3), 300.0, 0.0, 1e-4, 100.0},
    };
    for (const Case& c : cases) {
        const chart::PixelScale s{c.axis, c.from, c.to};
        EXPECT_NEAR(s.pixel(c.value), c.pixel, 1e-9) << c.name;
        EXPECT_NEAR(s.heldPixel(c.value), c.pixel, 1e-9) << c.name;
        EXPECT_EQ(s.pixel(c.axis.low), c.from) << c.name;
        EXPECT_NEAR(s.pixel(c.axis.high), c.to, 1e-9) << c.name;
    }
    // held: beyond the ends at the ends, a logarithmic axis takes magnitudes and puts 0 at its foot
    const chart::PixelScale linear{chart::linear(-1.0, 1.0), 400.0, 100.0};
    EXPECT_EQ(linear.heldPixel(5.0), 100.0);
    EXPECT_EQ(linear.heldPixel(-HUGE_VAL), 400.0);
    EXPECT_EQ(linear.pixel(5.0), -500.0) << "unheld, it lies outside";
    const chart::PixelScale log{chart::logDecades(1e-6, 1e-3), 300.0, 0.0};
    EXPECT_NEAR(log.heldPixel(-1e-4), 100.0, 1e-9);
    EXPECT_EQ(log.heldPixel(0.0), 300.0);
    EXPECT_EQ(log.heldPixel(1.0), 0.0);
}

// Text as wide as it has letters, times the face's width per letter (10 for the large, 6 for the
// small face).
int widthOf(int face, const std::string& text)
{
    return static_cast<int>(text.size()) * (face == 0 ? 10 : 6);
}

// A chart's body `width` x `height` whose plot keeps at least 100 x 80 pixels.
chart::LegendRoom bodyOf(float width, float height)
{
    chart::LegendRoom room;
    room.right = width;
    room.bottom = height;
    room.plotWidth = 100.0f;
    room.plotHeight = 80.0f;
    return room;
}

std::vector<chart::LegendTitle> nineAndTheExactMotion()
{
    std::vector<chart::LegendTitle> titles = {
        {"Semi-implicit Euler", "euler", ""}, {"Midpoint", "midpoint", ""}, {"Runge-Kutta 4", "rk4", ""},
        {"Explicit Euler", "explicit-euler", ""}, {"Velocity Verlet", "verlet", ""},
        {"Dormand-Prince 5(4)", "dopri5", ""}, {"Implicit Euler", "implicit-euler", ""},
        {"Implicit midpoint", "implicit-midpoint", ""}, {"Yoshida 4", "yoshida4", ""}, {"Exact motion", "exact", ""}};
    chart::markTitles(titles);
    return titles;
}

TEST(LegendLayout, TakesTheFirstArrangementThatFitsAndNeverCutsATitle)
{
    using W = chart::LegendWording;
    using P = chart::LegendPlace;
    std::vector<chart::LegendTitle> titles = {
        {"Semi-implicit Euler", "euler", ""}, {"Midpoint", "midpoint", ""}, {"Runge-Kutta 4", "rk4", ""},
        {"Exact motion", "exact", ""}};
    chart::markTitles(titles);
    const std::vector<chart::LegendArrangement> arrangements = {
        {0, 22.0f, 2, W::full, P::above}, {1, 15.0f, 3, W::full, P::above}, {1, 15.0f, 2, W::brief, P::above},
        {1, 15.0f, 1, W::full, P::beside}, {1, 15.0f, 0, W::mark, P::above}};
    struct Case {
        const char* name;
        float width, height;
        int face, columns;
        W wording;
        P place;
    };
    const Case cases[] = {
        {"wide and high: large, two columns", 600.0f, 400.0f, 0, 2, W::full, P::above},
        {"narrower: small, three columns", 360.0f, 400.0f, 1, 3, W::full, P::above},
        {"narrow: short titles", 200.0f, 400.0f, 1, 2, W::brief, P::above},
        {"wide and low: beside the plot", 700.0f, 110.0f, 1, 1, W::full, P::beside},
        {"narrower still: the marks, as many columns as fit", 120.0f, 140.0f, 1, 2, W::mark, P::above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::LegendRoom room = bodyOf(c.width, c.height);
        const chart::LegendLayout l = chart::arrangeLegend(titles, arrangements, room, widthOf);
        ASSERT_TRUE(l.shown);
        EXPECT_EQ(l.arrangement.face, c.face);
        EXPECT_EQ(l.columns(), c.columns);
        EXPECT_EQ(l.arrangement.wording, c.wording);
        EXPECT_EQ(l.arrangement.place, c.place);
        EXPECT_EQ(l.rows, (4 + c.columns - 1) / c.columns);
        // each column holds its widest title whole before the next begins, all within the body
        for (size_t i = 0; i < titles.size(); ++i) {
            const size_t column = i % static_cast<size_t>(c.columns);
            EXPECT_LE(l.columnX[column] + room.swatch + widthOf(c.face, l.titleOf(titles[i])),
                      l.columnX[column + 1] - room.gap + 1e-3f);
        }
        EXPECT_GE(l.columnX.front(), room.left);
        EXPECT_LE(l.columnX.back() - room.gap, room.right);
    }
}

// Whatever the body, the legend leaves the plot its least: above it, the height; beside it, the
// width. Where nothing fits there is no legend rather than no plot.
TEST(LegendLayout, NeverLeavesThePlotLessThanItsLeast)
{
    using W = chart::LegendWording;
    using P = chart::LegendPlace;
    const std::vector<chart::LegendTitle> titles = nineAndTheExactMotion();
    const std::vector<chart::LegendArrangement> arrangements = {
        {0, 22.0f, 2, W::full, P::above}, {1, 15.0f, 2, W::full, P::above}, {1, 15.0f, 1, W::full, P::beside},
        {1, 15.0f, 2, W::brief, P::above}, {1, 15.0f, 0, W::mark, P::above}};
    int shown = 0, tried = 0;
    for (float width = 60.0f; width <= 900.0f; width += 40.0f)
        for (float height = 60.0f; height <= 600.0f; height += 30.0f) {
            const chart::LegendRoom room = bodyOf(width, height);
            const chart::LegendLayout l = chart::arrangeLegend(titles, arrangements, room, widthOf);
            ++tried;
            if (!l.shown)
                continue;
            ++shown;
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            if (l.arrangement.place == P::above) {
                EXPECT_GE(height - l.height(), room.plotHeight);
            } else {
                EXPECT_GE(l.columnX.front() - room.gap - room.left, room.plotWidth);
                EXPECT_LE(l.height(), height);
            }
            EXPECT_LE(l.columnX.back() - room.gap, width);
        }
    EXPECT_GT(shown, tried / 2) << "most bodies have a legend";
    // at 246 x 162, the 640 x 480 window's chart: the marks, in more columns than the titles
    const chart::LegendLayout small = chart::arrangeLegend(titles, arrangements, bodyOf(246.0f, 170.0f), widthOf);
    ASSERT_TRUE(small.shown);
    EXPECT_EQ(small.arrangement.wording, W::mark);
    EXPECT_GE(small.columns(), 3);
}

TEST(LegendLayout, MarksAreInitialsUnlessTwoReadAlike)
{
    const std::vector<chart::LegendTitle> marked = nineAndTheExactMotion();
    std::vector<std::string> marks;
    for (const chart::LegendTitle& t : marked)
        marks.push_back(t.mark);
    EXPECT_EQ(marks, (std::vector<std::string>{"SIE", "M", "RK4", "EE", "VV", "DP5(4)", "IE", "IM", "Y4", "EM"}));

    std::vector<chart::LegendTitle> alike = {{"Implicit Euler", "implicit-euler", ""}, {"Improved Euler", "heun", ""},
                                             {"Midpoint", "midpoint", ""}};
    chart::markTitles(alike);
    EXPECT_EQ(alike[0].mark, "implicit-euler");
    EXPECT_EQ(alike[1].mark, "heun");
    EXPECT_EQ(alike[2].mark, "M");
}

TEST(TimeAxes, FitTheValuesShown)
{
    const chart::Axis linear = chart::errorAxis(3e-4, 1e-7, false);
    EXPECT_FALSE(linear.logarithmic);
    EXPECT_EQ(linear.low, -linear.high);
    EXPECT_GE(linear.high, 3e-4);
    EXPECT_EQ(chart::errorAxis(0.0, HUGE_VAL, false).high, 1e-9) << "round-off stays flat";

    const chart::Axis log = chart::errorAxis(3e-4, 1e-7, true);
    EXPECT_TRUE(log.logarithmic);
    EXPECT_LE(log.low, 1e-7);
    EXPECT_GE(log.high, 3e-4);
    const chart::Axis blewUp = chart::errorAxis(HUGE_VAL, 1e-3, true);
    EXPECT_TRUE(std::isfinite(blewUp.high)) << "a run that blew up still gives an axis";

    EXPECT_GE(chart::angleAxis(0.7).high, 0.7);
    EXPECT_LT(chart::angleAxis(0.7).high, 3.0);
    const chart::Axis turn = chart::angleAxis(3.1);
    EXPECT_NEAR(turn.high, 3.14159265358979, 1e-12) << "never more than the whole turn";
    EXPECT_NEAR(turn.low, -3.14159265358979, 1e-12);
}

}  // namespace
