#include "pendulum/Trail.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Feeds ticks 1..n with the tick's number as the sample and returns the trail, oldest first.
std::vector<int> trailAfter(int ticks)
{
    constexpr int length = 5;
    int samples[length] = {};
    int count = 0;
    int counter = 0;
    for (int tick = 1; tick <= ticks; ++tick)
        if (trail::sampleDue(counter)) {
            const int slot = trail::nextSlot(count, length, [&] { std::copy(samples + 1, samples + length, samples); });
            samples[slot] = tick;
        }
    return std::vector<int>(samples, samples + count);
}

TEST(Trail, SamplesEveryThirdTickAndKeepsTheLastFive)
{
    struct Case {
        int ticks;
        std::vector<int> trail;
    };
    const Case cases[] = {
        {3, {}},
        {4, {4}},                     // the first sample on the fourth tick
        {7, {4, 7}},                  // then every third
        {16, {4, 7, 10, 13, 16}},     // full
        {19, {7, 10, 13, 16, 19}},    // the oldest dropped, the order kept
        {100, {88, 91, 94, 97, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trailAfter(c.ticks), c.trail) << c.ticks << " ticks";
}

TEST(Trail, ACountBeyondTheRoomIsBroughtBackFirst)
{
    // A count past the end (a record written from outside) still puts the sample last in range.
    int count = 9;
    bool dropped = false;
    EXPECT_EQ(trail::nextSlot(count, 5, [&] { dropped = true; }), 4);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(count, 5);
    count = -3;  // and a negative one at the start
    EXPECT_EQ(trail::nextSlot(count, 5, [] {}), 0);
    EXPECT_EQ(count, 1);
}

}  // namespace
