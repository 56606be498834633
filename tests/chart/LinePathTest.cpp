#include "chart/LinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using chart::PixelPoint;

namespace {

// Where each stretch starts and ends along a line laid on the x axis from 0.
struct Span {
    float from, to;
};

std::vector<Span> spansAlongX(const std::vector<std::vector<PixelPoint>>& stretches)
{
    std::vector<Span> spans;
    for (const auto& s : stretches)
        spans.push_back({s.front().x, s.back().x});
    return spans;
}

// A dash pattern laid along a line of several segments: the stretches are where the pattern is on,
// measured along the line whatever its corners; solid gives the line itself.
TEST(LinePath, DashesFollowThePatternAlongTheLine)
{
    // 0 to 50 along x in three segments that do not meet the pattern's ends
    const std::vector<PixelPoint> line = {{0, 0}, {7, 0}, {31, 0}, {50, 0}};
    struct Case {
        const char* name;
        chart::DashLengths pattern;
        std::vector<Span> drawn;
    };
    const Case cases[] = {
        {"solid", {0, 0, 0, 0}, {{0, 50}}},
        {"dashed 10 6", {10, 6, 0, 0}, {{0, 10}, {16, 26}, {32, 42}, {48, 50}}},
        {"dash-dot 10 4 2 4", {10, 4, 2, 4}, {{0, 10}, {14, 16}, {20, 30}, {34, 36}, {40, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float travelled = 0.0f;
        const auto stretches = chart::dashes(line, c.pattern, travelled);
        const std::vector<Span> spans = spansAlongX(stretches);
        ASSERT_EQ(spans.size(), c.drawn.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            // to float rounding of the lengths summed along the line
            EXPECT_NEAR(spans[i].from, c.drawn[i].from, 1e-4f) << i;
            EXPECT_NEAR(spans[i].to, c.drawn[i].to, 1e-4f) << i;
        }
        for (const auto& s : stretches)
            EXPECT_GE(s.size(), 2u);
        EXPECT_NEAR(travelled, 50.0f, 1e-4f);
    }

    // round a corner: a dash that spans it keeps the corner as a vertex
    float travelled = 0.0f;
    const auto corner = chart::dashes({{0, 0}, {6, 0}, {6, 8}}, {10, 6, 0, 0}, travelled);
    ASSERT_EQ(corner.size(), 1u);
    ASSERT_EQ(corner[0].size(), 3u);
    EXPECT_FLOAT_EQ(corner[0][1].x, 6.0f);
    EXPECT_FLOAT_EQ(corner[0][2].y, 4.0f);
}

// A line broken into runs carries the pattern across the break, and a point that is not a number
// breaks the stretch without ending the pattern.
TEST(LinePath, ThePatternCarriesOnAcrossBreaks)
{
    float travelled = 0.0f;
    const auto first = chart::dashes({{0, 0}, {13, 0}}, {10, 6, 0, 0}, travelled);
    const auto second = chart::dashes({{100, 5}, {120, 5}}, {10, 6, 0, 0}, travelled);
    ASSERT_EQ(first.size(), 1u);
    // 13 along the pattern: 3 into the gap of 6, so the next dash starts 3 into the second run
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(second[0].front().x, 103.0f, 1e-4f);
    EXPECT_NEAR(second[0].back().x, 113.0f, 1e-4f);
    EXPECT_NEAR(second[1].front().x, 119.0f, 1e-4f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    travelled = 0.0f;
    const auto broken = chart::dashes({{0, 0}, {4, 0}, {nan, 0}, {20, 0}, {30, 0}}, {0, 0, 0, 0}, travelled);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].front().x, 20.0f);
}

TEST(LinePath, MarksComeEverySpacingFromHalfASpacingOn)
{
    float travelled = 0.0f;
    const std::vector<PixelPoint> line = {{0, 0}, {30, 0}, {30, 40}, {30, 100}};
    const std::vector<PixelPoint> marks = chart::marksAlong(line, 56.0f, travelled);
    // at 28 and 84 along the line: (28, 0), then 54 past the corner
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].x, 28.0f, 1e-4f);
    EXPECT_NEAR(marks[1].x, 30.0f, 1e-4f);
    EXPECT_NEAR(marks[1].y, 54.0f, 1e-4f);
    EXPECT_NEAR(travelled, 130.0f, 1e-4f);
    // on in the next run: the next mark at 140 along, 10 into it
    const std::vector<PixelPoint> more = chart::marksAlong({{0, 200}, {20, 200}}, 56.0f, travelled);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_NEAR(more[0].x, 10.0f, 1e-4f);
    EXPECT_TRUE(chart::marksAlong(line, 0.0f, travelled).empty());
}

}  // namespace
