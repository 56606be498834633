/*
 * Tests chart::thinPolyline, which returns the indices of the pixel-polyline vertices to keep so
 * that each dropped vertex lies within a tolerance of the segment joining the kept vertices around
 * it. distanceToSegment and expectWithinTolerance check that property without relying on how the
 * thinner works. The table pins exact index lists for small shapes and edge cases. The ring test
 * bounds how many vertices survive at three tolerances, and the last test checks that a non-finite
 * point and its neighbours are kept so that no segment spans it.
 */
#include "chart/PolylineThinner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using chart::PixelPoint;
using chart::thinPolyline;

// Distance from p to the nearest point of segment ab. Example: p (5, 3), a (0, 0), b (10, 0) gives
// t 0.5 and a distance of 3.
double distanceToSegment(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // t is clamped to [0, 1], so a point beyond either end is measured to that endpoint rather
    // than to the extended line. A zero-length segment uses t 0, which gives the distance to a.
    const double t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, (px * dx + py * dy) / l2)) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// Every dropped vertex lies within the tolerance of the segment that replaces it.
void expectWithinTolerance(const std::vector<PixelPoint>& points, const std::vector<size_t>& kept,
                           float tolerance)
{
    ASSERT_FALSE(kept.empty());
    // Both ends of the polyline must always be kept.
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), points.size() - 1);
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
        // Kept indices must rise strictly; otherwise the inner range below would be empty or
        // reversed and would check nothing.
        ASSERT_LT(kept[k], kept[k + 1]);
        for (size_t i = kept[k] + 1; i < kept[k + 1]; ++i)
            EXPECT_LE(distanceToSegment(points[i], points[kept[k]], points[kept[k + 1]]), tolerance)
                << "vertex " << i;
    }
}

TEST(PolylineThinner, ShapesKeepTheirCorners)
{
    struct Case {
        const char* name;
        std::vector<PixelPoint> points;
        std::vector<size_t> kept;
    };
    std::vector<PixelPoint> straight, corner, flatWithSpike;
    for (int i = 0; i < 100; ++i)
        straight.push_back({0.5f * i, 10.0f + 0.25f * i});
    for (int i = 0; i <= 50; ++i)
        corner.push_back({static_cast<float>(i), 0.0f});
    for (int i = 1; i <= 50; ++i)
        corner.push_back({50.0f, static_cast<float>(i)});
    for (int i = 0; i < 40; ++i)
        flatWithSpike.push_back({static_cast<float>(i), i == 20 ? 3.0f : 0.0f});
    // In the spike case only index 20 sits at y 3, so 19, 20 and 21 are its corners and the flat
    // runs either side collapse to their ends. Three equal points keep only the two ends.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one point", {{1, 2}}, {0}},
        {"two points", {{1, 2}, {3, 4}}, {0, 1}},
        {"a straight line", straight, {0, 99}},
        {"a right angle", corner, {0, 50, 100}},
        {"a spike one column wide", flatWithSpike, {0, 19, 20, 21, 39}},
        {"a point repeated", {{5, 5}, {5, 5}, {5, 5}}, {0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thinPolyline(c.points, 0.3f), c.kept) << c.name;
}

TEST(PolylineThinner, DenseRingDrawnWithFewVerticesWithinTolerance)
{
    // a phase path: three turns of a slowly growing ring of about 110 pixels, 766 samples
    std::vector<PixelPoint> ring;
    for (int i = 0; i < 766; ++i) {
        const double a = 2.0 * 3.141592653589793 * 3.0 * i / 766.0;
        const double r = 110.0 + 0.02 * i;
        ring.push_back({static_cast<float>(200.0 + r * std::cos(a)),
                        static_cast<float>(150.0 + 0.8 * r * std::sin(a))});
    }
    struct Case {
        float tolerance;
        size_t atMost;
    };
    // Limits on the number of kept vertices: 383 at 0.1 px, 191 at 0.3 px and 95 at 1 px, out of
    // 766 samples.
    for (const Case c : {Case{0.1f, 766 / 2}, Case{0.3f, 766 / 4}, Case{1.0f, 766 / 8}}) {
        const std::vector<size_t> kept = thinPolyline(ring, c.tolerance);
        expectWithinTolerance(ring, kept, c.tolerance);
        EXPECT_LE(kept.size(), c.atMost) << "tolerance " << c.tolerance;
    }
    // a coarser tolerance keeps fewer
    EXPECT_LT(thinPolyline(ring, 1.0f).size(), thinPolyline(ring, 0.1f).size());
}

TEST(PolylineThinner, NonFinitePointsStayAndAreNotBridged)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<PixelPoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({static_cast<float>(i), 0.0f});
    points.push_back({nan, 0.0f});
    for (int i = 11; i < 20; ++i)
        points.push_back({static_cast<float>(i), 0.0f});
    const std::vector<size_t> kept = thinPolyline(points, 0.3f);
    // The NaN at index 10 is kept along with 9 and 11. Each straight run, 0 to 9 and 11 to 19,
    // reduces to its own ends, and no kept segment joins across the NaN.
    EXPECT_EQ(kept, (std::vector<size_t>{0, 9, 10, 11, 19}));
}

}  // namespace
