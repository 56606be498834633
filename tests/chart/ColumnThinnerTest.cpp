/*
 * Tests chart::ColumnThinner, which takes samples tagged with a column index and keeps only a few
 * points per column, and chart::columnOf, which maps an x value to a column clamped to the range.
 * The helper thin feeds a series with x set to each sample's position and copies the kept
 * ColumnPoints into plain Kept records, so the table cases can compare column, x and y exactly.
 * The cases cover the extremes kept in arrival order, a column with one distinct value, the
 * ends-and-extremes mode, magnitude mode for signed values, a million-sample band, reading points
 * between adds, and columnOf's clamping.
 */
#include "chart/ColumnThinner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One input sample; its x is not stored here because thin supplies the sample's position.
struct Sample {
    long column;
    double y;
};

// One kept point as expected by a case; x is the sample's position in the series, so it names
// which input sample survived.
struct Kept {
    long column;
    double x, y;
};

// Feeds the samples with x = their position in the series.
std::vector<Kept> thin(const std::vector<Sample>& series, chart::Keep keep, chart::Values values)
{
    chart::ColumnThinner thinner(keep, values);
    for (size_t i = 0; i < series.size(); ++i)
        thinner.add(series[i].column, static_cast<double>(i), series[i].y);
    std::vector<Kept> out;
    for (const chart::ColumnPoint& p : thinner.points())
        out.push_back({p.column, p.x, p.y});
    return out;
}

TEST(ColumnThinner, SeriesToColumns)
{
    using chart::Keep;
    using chart::Values;
    struct Case {
        const char* name;
        Keep keep;
        Values values;
        std::vector<Sample> series;
        std::vector<Kept> kept;
    };
    // Example from the first case: column 0 gets y 0.5, 3.0, -1.0, 0.2 at x 0 to 3, so only the
    // highest (x 1) and the lowest (x 2) stay, in x order. In column 1 the lowest (x 5) comes
    // before the highest (x 6).
    const Case cases[] = {
        {"extremes in the order they came", Keep::extremes, Values::asGiven,
         {{0, 0.5}, {0, 3.0}, {0, -1.0}, {0, 0.2}, {1, 4.0}, {1, 2.0}, {1, 7.0}},
         {{0, 1, 3.0}, {0, 2, -1.0}, {1, 5, 2.0}, {1, 6, 7.0}}},
        {"one sample in a column is kept once", Keep::extremes, Values::asGiven,
         {{0, 1.0}, {3, 2.0}, {3, 2.0}},
         {{0, 0, 1.0}, {3, 1, 2.0}}},
        {"ends and extremes, each point once", Keep::endsAndExtremes, Values::asGiven,
         {{0, 0.5}, {0, 3.0}, {0, -1.0}, {0, 0.2}, {1, 9.0}, {1, 1.0}},
         {{0, 0, 0.5}, {0, 1, 3.0}, {0, 2, -1.0}, {0, 3, 0.2}, {1, 4, 9.0}, {1, 5, 1.0}}},
        // A sign-changing error on a logarithmic axis: the column's smallest and largest
        // magnitude, not the magnitudes of its signed extremes (which would both be 1e-2 here).
        {"magnitudes of a sign-changing series", Keep::extremes, Values::magnitude,
         {{0, -1e-2}, {0, 3e-9}, {0, 1e-2}, {0, -4e-5}},
         {{0, 0, 1e-2}, {0, 1, 3e-9}}},
        {"magnitudes: a band around zero", Keep::extremes, Values::magnitude,
         {{2, 5e-3}, {2, -2e-3}, {2, 1e-7}, {2, -6e-3}},
         {{2, 2, 1e-7}, {2, 3, 6e-3}}},
    };
    for (const Case& c : cases) {
        const std::vector<Kept> kept = thin(c.series, c.keep, c.values);
        // ASSERT leaves the test at the first case whose count differs, so the loop below never
        // indexes past either vector.
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].column, c.kept[i].column) << c.name << " point " << i;
            // Exact comparison holds because x is a small whole number and y is carried through
            // unchanged.
            EXPECT_EQ(kept[i].x, c.kept[i].x) << c.name << " point " << i;
            EXPECT_EQ(kept[i].y, c.kept[i].y) << c.name << " point " << i;
        }
    }
}

// With 10,000 samples per column, sin(i) reaches close to both ±1 in every column. Column c's
// lowest kept point sits near its left edge minus 0.01, and its highest sits near its right edge
// plus 0.01. For column 0 that is about -0.01 and 0.02.
TEST(ColumnThinner, AMillionSamplesKeepTheirBand)
{
    // A fast oscillation inside a slowly rising band: every column keeps its own band's edges.
    const long columns = 100;
    const long n = 1000000;
    chart::ColumnThinner thinner;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double y = t + 0.01 * std::sin(static_cast<double>(i));
        thinner.add(chart::columnOf(t, 0.0, 1.0, columns), t, y);
    }
    const std::vector<chart::ColumnPoint> kept = thinner.points();
    // Exactly two points per column means the default thinner keeps only extremes, and no column
    // here ends up with one point.
    ASSERT_EQ(kept.size(), static_cast<size_t>(2 * columns));
    for (long c = 0; c < columns; ++c) {
        // Points come out grouped by column in column order, so column c's pair sits at 2c and
        // 2c+1.
        const chart::ColumnPoint& a = kept[static_cast<size_t>(2 * c)];
        const chart::ColumnPoint& b = kept[static_cast<size_t>(2 * c + 1)];
        EXPECT_EQ(a.column, c);
        EXPECT_LT(a.x, b.x);
        const double middle = (static_cast<double>(c) + 0.5) / static_cast<double>(columns);
        EXPECT_NEAR(std::fmin(a.y, b.y), middle - 0.005 - 0.01, 0.006) << c;
        EXPECT_NEAR(std::fmax(a.y, b.y), middle + 0.005 + 0.01, 0.006) << c;
    }
}

TEST(ColumnThinner, PointsCanBeReadWhileTheFeedGoesOn)
{
    chart::ColumnThinner thinner;
    thinner.add(0, 0.0, 1.0);
    thinner.add(0, 1.0, 2.0);
    EXPECT_EQ(thinner.points().size(), 2u);
    // Column 0 still has two points: the lowest (y 1 at x 0) and a new highest (y 5 at x 2), which
    // replaces the old one instead of adding a third.
    thinner.add(0, 2.0, 5.0);  // the same column again: its highest moves
    const std::vector<chart::ColumnPoint> kept = thinner.points();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].y, 5.0);
}

TEST(ColumnOf, ClampsToTheColumns)
{
    struct Case {
        double x;
        long column;
    };
    // Ten columns over [0, 1]: 0.0999 falls in column 0 and 0.1 in column 1. An x of 1.0 or 7.0
    // would fall in column 10 or more and is held at 9. Both -1 and NaN give column 0.
    const Case cases[] = {{0.0, 0}, {0.0999, 0}, {0.1, 1}, {0.95, 9}, {1.0, 9}, {7.0, 9}, {-1.0, 0}, {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(chart::columnOf(c.x, 0.0, 1.0, 10), c.column) << c.x;
}

}  // namespace
