// Tick labels that never overlap: for every kind of axis the chart draws (linear from zero, a
// moving window, symmetric about zero, logarithmic decades, the angle's), laid along pixel lengths
// from a cramped panel to a projector's, with labels from small to large text.
#include "chart/TickSpacing.h"
#include "chart/TimeAxes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Kind {
    const char* name;
    chart::Axis axis;
};

std::vector<Kind> kinds()
{
    return {
        {"time from zero", chart::fromZero(37.0, 10.0)},
        {"a 20 s window", chart::linear(180.0, 200.0, 5.0)},
        {"energy error, symmetric", chart::errorAxis(3e-4, 1e-9, false)},
        {"energy error, ten decades", chart::errorAxis(0.3, 2e-12, true)},
        {"energy error, two decades", chart::errorAxis(0.3, 4e-3, true)},
        {"angle", chart::angleAxis(0.8)},
        {"angle, the whole turn", chart::angleAxis(3.1)},
        {"unit decades", chart::logarithmic(0.5, 2000.0, chart::LogTicks{9, false, true})},
    };
}

double zeroIndex(const chart::Axis& a)
{
    for (size_t i = 0; i < a.ticks.size(); ++i)
        if (a.ticks[i] == 0.0)
            return static_cast<double>(i);
    return -1.0;
}

TEST(TickSpacing, NoTwoLabelsOverlapAtAnySizeAndTheAnchorStays)
{
    for (const Kind& k : kinds())
        for (double length : {30.0, 60.0, 90.0, 150.0, 250.0, 400.0, 700.0, 1200.0})
            for (double extent : {9.0, 12.0, 17.0, 25.0, 40.0}) {
                SCOPED_TRACE(std::string(k.name) + ", " + std::to_string(length) + " px, labels " +
                             std::to_string(extent) + " px");
                // laid upwards, as a y axis on a screen
                const chart::PixelScale scale{k.axis, length + 20.0, 20.0};
                const std::vector<double> extents(k.axis.ticks.size(), extent);
                const double gap = 4.0;
                const std::vector<bool> kept = chart::labelsKept(scale, extents, gap);
                ASSERT_EQ(kept.size(), k.axis.ticks.size());
                std::vector<size_t> on;
                for (size_t i = 0; i < kept.size(); ++i)
                    if (kept[i])
                        on.push_back(i);
                ASSERT_FALSE(on.empty()) << "one label at least";
                for (size_t j = 1; j < on.size(); ++j)
                    EXPECT_GE(std::fabs(scale.pixel(k.axis.ticks[on[j]]) - scale.pixel(k.axis.ticks[on[j - 1]])),
                              extent + gap)
                        << "labels " << on[j - 1] << " and " << on[j] << " overlap";
                // the same stride all along
                for (size_t j = 2; j < on.size(); ++j)
                    EXPECT_EQ(on[j] - on[j - 1], on[1] - on[0]);
                // 0 on a linear axis, the top decade on a logarithmic one
                const double zero = zeroIndex(k.axis);
                if (k.axis.logarithmic) {
                    EXPECT_TRUE(kept.back()) << "the top decade";
                } else if (zero >= 0.0) {
                    EXPECT_TRUE(kept[static_cast<size_t>(zero)]) << "0";
                }
                // no more left out than needed: one stride less, from the same anchor, would overlap
                const size_t anchor = k.axis.logarithmic ? k.axis.ticks.size() - 1
                                                         : (zero >= 0.0 ? static_cast<size_t>(zero) : 0);
                if (on.size() >= 2 && on[1] - on[0] > 1) {
                    const size_t less = on[1] - on[0] - 1;
                    bool clash = false;
                    for (size_t i = anchor % less; i + less < k.axis.ticks.size(); i += less)
                        clash = clash || std::fabs(scale.pixel(k.axis.ticks[i + less]) - scale.pixel(k.axis.ticks[i])) <
                                             extent + gap;
                    EXPECT_TRUE(clash) << "a smaller stride would have done";
                }
            }
}

// Roomy axes keep every label; the symmetric error axis in a cramped panel keeps its ends and 0;
// labels of their own widths along an x axis are spaced by the wider neighbour.
TEST(TickSpacing, KeepsEveryLabelWhereThereIsRoomAndEveryOtherWhereNot)
{
    const chart::Axis symmetric = chart::errorAxis(0.3, 1e-9, false);  // -0.5 .. 0.5 in quarters
    ASSERT_EQ(symmetric.ticks.size(), 5u);
    const std::vector<double> tall(5, 12.0);
    EXPECT_EQ(chart::labelsKept({symmetric, 300.0, 0.0}, tall, 4.0), std::vector<bool>(5, true));
    EXPECT_EQ(chart::labelsKept({symmetric, 50.0, 0.0}, tall, 4.0),
              (std::vector<bool>{true, false, true, false, true}));

    const chart::Axis time = chart::fromZero(10.0, 10.0);  // 0, 2, ..., 10
    ASSERT_EQ(time.ticks.size(), 6u);
    const std::vector<double> widths = {8, 8, 8, 8, 8, 16};
    EXPECT_EQ(chart::labelsKept({time, 0.0, 100.0}, widths, 4.0), std::vector<bool>(6, true));
    // 20 px apart: "8" and "10" need 12 + 4
    EXPECT_EQ(chart::labelsKept({time, 0.0, 60.0}, widths, 4.0),
              (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
