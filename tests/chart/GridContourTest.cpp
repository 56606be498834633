// The set where a function of the plane is <= 0, from a grid of its values: the inside cells in
// runs along the rows and the boundary by marching squares, checked on shapes whose set is known.
#include "chart/GridContour.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// f on a grid of `cells` x `cells` over the square [-2, 2] x [-2, 2], grid y down from the top.
chart::GridValues sampled(int cells, const std::function<double(double, double)>& f)
{
    chart::GridValues g;
    g.columns = g.rows = cells;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            g.values.push_back(f(-2.0 + 4.0 * i / cells, 2.0 - 4.0 * j / cells));
    return g;
}

// A disc of radius 1.3: the boundary runs along the circle, the inside cells cover its area, and
// every boundary segment lies in a cell the circle crosses.
TEST(GridContour, ADiscsBoundaryFollowsTheCircleAndItsCellsItsArea)
{
    const int cells = 100;
    const double r = 1.3, cell = 4.0 / cells;
    const chart::GridValues g = sampled(cells, [r](double x, double y) { return x * x + y * y - r * r; });

    const std::vector<chart::GridSegment> boundary = chart::boundarySegments(g);
    ASSERT_FALSE(boundary.empty());
    double length = 0.0;
    for (const chart::GridSegment& s : boundary) {
        for (const double* p : {&s.x1, &s.x2}) {
            const double x = -2.0 + p[0] * cell, y = 2.0 - p[1] * cell;
            // linear interpolation of a quadratic along an edge: off the circle by less than
            // cell^2 / (8 r), about a thousandth of a cell here
            EXPECT_NEAR(std::hypot(x, y), r, cell * cell / (8.0 * r) + 1e-12);
        }
        length += std::hypot(s.x2 - s.x1, s.y2 - s.y1) * cell;
    }
    // chords of a circle fall short of it by a part in (cells)^2 or so
    EXPECT_NEAR(length, 2.0 * M_PI * r, 0.01 * 2.0 * M_PI * r);

    double area = 0.0;
    for (const chart::CellRun& run : chart::insideRuns(g)) {
        EXPECT_GE(run.first, 0);
        EXPECT_LE(run.first + run.count, cells);
        area += run.count * cell * cell;
    }
    // cells are in or out whole: the difference is within the cells along the circle
    EXPECT_NEAR(area, M_PI * r * r, 2.0 * M_PI * r * cell);
}

// Where the function is <= 0 everywhere every row is one run across and there is no boundary;
// where it is positive everywhere there is neither; a grid with fewer values than its size says
// gives nothing rather than reading past them.
TEST(GridContour, WholeEmptyAndMalformedGrids)
{
    const chart::GridValues inside = sampled(10, [](double, double) { return -1.0; });
    const std::vector<chart::CellRun> runs = chart::insideRuns(inside);
    ASSERT_EQ(runs.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(runs[static_cast<size_t>(j)].row, j);
        EXPECT_EQ(runs[static_cast<size_t>(j)].first, 0);
        EXPECT_EQ(runs[static_cast<size_t>(j)].count, 10);
    }
    EXPECT_TRUE(chart::boundarySegments(inside).empty());

    const chart::GridValues outside = sampled(10, [](double, double) { return 1.0; });
    EXPECT_TRUE(chart::insideRuns(outside).empty());
    EXPECT_TRUE(chart::boundarySegments(outside).empty());

    chart::GridValues shortOfValues = inside;
    shortOfValues.values.resize(20);
    EXPECT_TRUE(chart::insideRuns(shortOfValues).empty());
    EXPECT_TRUE(chart::boundarySegments(shortOfValues).empty());
}

// A saddle cell, corners alternating in sign: two segments, which cut off the two corners the
// centre's value does not side with.
TEST(GridContour, ASaddleIsCutAsItsCentreSays)
{
    chart::GridValues g;
    g.columns = g.rows = 1;
    // top-left, top-right / bottom-left, bottom-right; the centre's mean is -0.5, inside, so the
    // outside corners (top-right and bottom-left) are cut off
    g.values = {-2.0, 1.0, 1.0, -2.0};
    const std::vector<chart::GridSegment> s = chart::boundarySegments(g);
    ASSERT_EQ(s.size(), 2u);
    for (const chart::GridSegment& one : s) {
        const double mx = (one.x1 + one.x2) / 2.0, my = (one.y1 + one.y2) / 2.0;
        const bool nearTopRight = mx > 0.5 && my < 0.5;
        const bool nearBottomLeft = mx < 0.5 && my > 0.5;
        EXPECT_TRUE(nearTopRight || nearBottomLeft) << mx << ", " << my;
    }
    // the same corners' signs with the centre outside (mean +0.5): the inside corners, top-left and
    // bottom-right, are cut off instead
    g.values = {-1.0, 2.0, 2.0, -1.0};
    const std::vector<chart::GridSegment> other = chart::boundarySegments(g);
    ASSERT_EQ(other.size(), 2u);
    for (const chart::GridSegment& one : other) {
        const double mx = (one.x1 + one.x2) / 2.0, my = (one.y1 + one.y2) / 2.0;
        EXPECT_TRUE((mx < 0.5 && my < 0.5) || (mx > 0.5 && my > 0.5)) << mx << ", " << my;
    }
}

}  // namespace
