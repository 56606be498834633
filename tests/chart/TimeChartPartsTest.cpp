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
    // Linear, 0 to 10 over 100 to 300 px: 2.5 is a quarter of the way along, so 150. Upwards, -1
    // to 1 over 400 to 100 px: 0.5 is three quarters along, so 400 - 225 = 175. Logarithmic, 1e-6
    // to 1e-3 over 300 to 0 px: 1e-4 is two decades of three up, so 100.
    const Case cases[] = {
        {"linear, left to right", chart::linear(0.0, 10.0), 100.0, 300.0, 2.5, 150.0},
        {"linear, upwards on a screen", chart::linear(-1.0, 1.0), 400.0, 100.0, 0.5, 175.0},
        {"logarithmic, a decade a third", chart::logDecades(1e-6, 1e-3), 300.0, 0.0, 1e-4, 100.0},
    };
    for (const Case& c : cases) {
        const chart::PixelScale s{c.axis, c.from, c.to};
        EXPECT_NEAR(s.pixel(c.value), c.pixel, 1e-9) << c.name;
        EXPECT_NEAR(s.heldPixel(c.value), c.pixel, 1e-9) << c.name;
        // The low end maps exactly to from; the high end is only checked to round-off.
        EXPECT_EQ(s.pixel(c.axis.low), c.from) << c.name;
        EXPECT_NEAR(s.pixel(c.axis.high), c.to, 1e-9) << c.name;
    }
    // held: beyond the ends at the ends, a logarithmic axis takes magnitudes and puts 0 at its foot
    const chart::PixelScale linear{chart::linear(-1.0, 1.0), 400.0, 100.0};
    // heldPixel clamps to the nearer end, so 5.0 and -infinity land on 100 and 400.
    EXPECT_EQ(linear.heldPixel(5.0), 100.0);
    EXPECT_EQ(linear.heldPixel(-HUGE_VAL), 400.0);
    // Unheld, 5.0 is three spans past -1, so 400 - 3 × 300 = -500.
    EXPECT_EQ(linear.pixel(5.0), -500.0) << "unheld, it lies outside";
    const chart::PixelScale log{chart::logDecades(1e-6, 1e-3), 300.0, 0.0};
    // On a logarithmic axis a negative value is placed by its magnitude, 0 goes to the foot at
    // 300, and 1.0, above the top, goes to 0.
    EXPECT_NEAR(log.heldPixel(-1e-4), 100.0, 1e-9);
    EXPECT_EQ(log.heldPixel(0.0), 300.0);
    EXPECT_EQ(log.heldPixel(1.0), 0.0);
}

// Text as wide as it has letters, times the face's width per letter (10 for the large, 6 for the
// small face).
int widthOf(int face, const std::string& text)
{
    // Width depends only on the letter count. "Semi-implicit Euler" has 19 letters, so it is 190
    // px in face 0 and 114 px in face 1.
    return static_cast<int>(text.size()) * (face == 0 ? 10 : 6);
}

TEST(LegendLayout, TakesTheFirstArrangementThatFitsAndNeverCutsATitle)
{
    const std::vector<chart::LegendTitle> titles = {
        {"Semi-implicit Euler", "euler"}, {"Midpoint", "midpoint"}, {"Runge-Kutta 4", "rk4"}, {"Exact motion", "exact"}};
    // Arrangements are tried in list order. Each gives a face, a float, a column count, and
    // whether the short titles are used.
    const std::vector<chart::LegendArrangement> arrangements = {
        {0, 22.0f, 2, false}, {1, 15.0f, 3, false}, {1, 15.0f, 2, true}};
    struct Case {
        const char* name;
        float width, height;
        int face, columns;
        bool brief;
    };
    const Case cases[] = {
        {"wide and high: large, two columns", 600.0f, 400.0f, 0, 2, false},
        {"narrower: small, three columns", 390.0f, 400.0f, 1, 3, false},
        {"narrow: short titles", 200.0f, 400.0f, 1, 2, true},
        {"nothing fits: the last", 60.0f, 30.0f, 1, 2, true},
    };
    // The two narrower cases fall to the later arrangements. When nothing fits, the last
    // arrangement is still returned.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::LegendLayout l = chart::arrangeLegend(titles, arrangements, 0.0f, c.width, c.height, widthOf);
        EXPECT_EQ(l.arrangement.face, c.face);
        EXPECT_EQ(l.arrangement.columns, c.columns);
        EXPECT_EQ(l.arrangement.brief, c.brief);
        // columnX holds the left edge of every column plus one edge past the last.
        ASSERT_EQ(l.columnX.size(), static_cast<size_t>(c.columns) + 1);
        // The row count is four titles divided by the column count, rounded up: 2 rows for both 2
        // and 3 columns.
        EXPECT_EQ(l.rows, (4 + c.columns - 1) / c.columns);
        // each column holds its widest title whole before the next begins
        for (size_t i = 0; i < titles.size(); ++i) {
            // Titles fill the columns across each row in turn, so title i goes in column i modulo
            // the column count.
            const size_t column = i % static_cast<size_t>(c.columns);
            // The swatch and the full title must end at least legendGap before the next column's
            // edge. The 1e-3 allows for float round-off.
            EXPECT_LE(l.columnX[column] + chart::legendSwatch + widthOf(c.face, l.titleOf(titles[i])),
                      l.columnX[column + 1] - chart::legendGap + 1e-3f);
        }
    }
}

TEST(TimeAxes, FitTheValuesShown)
{
    // Without a logarithmic scale, the error axis is symmetric about zero and reaches at least the
    // largest value given.
    const chart::Axis linear = chart::errorAxis(3e-4, 1e-7, false);
    EXPECT_FALSE(linear.logarithmic);
    EXPECT_EQ(linear.low, -linear.high);
    EXPECT_GE(linear.high, 3e-4);
    // A value of zero still gives an axis of ±1e-9 rather than a zero-height one.
    EXPECT_EQ(chart::errorAxis(0.0, HUGE_VAL, false).high, 1e-9) << "round-off stays flat";

    // On a logarithmic scale, the axis reaches down to the second argument and up to the first.
    const chart::Axis log = chart::errorAxis(3e-4, 1e-7, true);
    EXPECT_TRUE(log.logarithmic);
    EXPECT_LE(log.low, 1e-7);
    EXPECT_GE(log.high, 3e-4);
    // An infinite value still gives a finite top.
    const chart::Axis blewUp = chart::errorAxis(HUGE_VAL, 1e-3, true);
    EXPECT_TRUE(std::isfinite(blewUp.high)) << "a run that blew up still gives an axis";

    // An angle of 0.7 gets an axis that reaches it but stays well under π.
    EXPECT_GE(chart::angleAxis(0.7).high, 0.7);
    EXPECT_LT(chart::angleAxis(0.7).high, 3.0);
    // An angle of 3.1 is close to π, so the axis becomes exactly -π to π.
    const chart::Axis turn = chart::angleAxis(3.1);
    EXPECT_NEAR(turn.high, 3.14159265358979, 1e-12) << "never more than the whole turn";
    EXPECT_NEAR(turn.low, -3.14159265358979, 1e-12);
}

}  // namespace
