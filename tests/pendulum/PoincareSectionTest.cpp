#include "pendulum/PoincareSection.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A step that lands on a period takes its state as it is; the ring keeps the latest 20,000
// points however many periods pass, and gives them back in order with the period of the oldest.
TEST(PoincareSection, LandsExactlyAndKeepsTheLatestPoints)
{
    PendulumParams p;
    p.driveAmplitude = 1.0;
    p.driveFrequency = 2.0;
    PoincareSection section;
    section.reset(p, 2);
    const double period = section.period();
    const long steps = static_cast<long>(PoincareSection::limit) + 1000;
    for (long k = 0; k < steps; ++k) {
        // arbitrary states: whatever lands on a period is kept exactly
        const PendulumState before[2] = {{0.5 + static_cast<double>(k), -1.0}, {0.0, 0.0}};
        const PendulumState after[2] = {{1.5 + static_cast<double>(k), 2.0}, {0.25, 0.75}};
        section.step(static_cast<double>(k) * period, before, static_cast<double>(k + 1) * period, after);
    }
    EXPECT_EQ(section.periods(), steps);
    const std::vector<PendulumState>& kept = section.points(0);
    ASSERT_EQ(kept.size(), PoincareSection::limit);
    std::vector<double> angles;
    for (const PendulumState& s : kept)
        angles.push_back(s.angle);
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_EQ(angles[i], 1.5 + static_cast<double>(1000 + i)) << "the latest, exactly";
    EXPECT_EQ(section.points(1).back().angularVelocity, 0.75);
    ASSERT_EQ(PoincareSection::limit, 20000u) << "a long run's section keeps this many a method";
    const std::vector<PendulumState> ordered = section.inOrder(0);
    ASSERT_EQ(ordered.size(), PoincareSection::limit);
    EXPECT_EQ(section.firstKept(), 1001);
    for (size_t i = 0; i < ordered.size(); ++i)
        ASSERT_EQ(ordered[i].angle, 0.5 + static_cast<double>(section.firstKept() + static_cast<long>(i))) << i;

    // before the ring is full: in order as taken, from the first period
    PoincareSection young;
    young.reset(p, 1);
    for (int k = 0; k < 3; ++k) {
        const PendulumState before{static_cast<double>(k), 0.0}, after{static_cast<double>(k) + 1.0, 0.0};
        young.step(k * period, &before, (k + 1) * period, &after);
    }
    EXPECT_EQ(young.firstKept(), 1);
    ASSERT_EQ(young.inOrder(0).size(), 3u);
    EXPECT_EQ(young.inOrder(0)[2].angle, 3.0);

    // in between, the cubic meets both ends and the rates there: a uniform rotation with no force
    PendulumParams free;
    free.gravity = 0.0;
    const PendulumState a{1.0, 3.0}, b{1.6, 3.0};
    const PendulumState mid = hermiteBetween(0.0, a, 0.2, b, 0.05, free);
    EXPECT_NEAR(mid.angle, 1.15, 1e-14);
    EXPECT_NEAR(mid.angularVelocity, 3.0, 1e-14);
}

}  // namespace
