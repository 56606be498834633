#include "lab/LabState.h"
#include "lab/RealTimePacer.h"
#include "lab/Recording.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double pi = 3.14159265358979323846;

// Every method of the lab runs exactly as the core's MethodRun does on its own, in lockstep.
TEST(LabState, MethodsRunInLockstepAsTheCoreRunsThem)
{
    LabState lab;
    const int steps = 250;
    for (int i = 0; i < steps; ++i)
        lab.step();
    EXPECT_NEAR(lab.time(), steps * 0.02, 1e-12);
    ASSERT_EQ(lab.recording().samples().size(), static_cast<size_t>(steps + 1));

    for (const MethodInfo& info : allMethods()) {
        MethodRun alone(info.method, PendulumParams{9.81, 6.0}, PendulumState{3 * pi / 4, 0.0},
                        0.02);
        for (int i = 0; i < steps; ++i)
            alone.step();
        // bit for bit: the same operations on the same numbers
        EXPECT_EQ(lab.state(info.method).angle, alone.state().angle) << info.name;
        EXPECT_EQ(lab.state(info.method).angularVelocity, alone.state().angularVelocity)
            << info.name;
        const double e = potentialEnergy(std::cos(alone.state().angle) * 6.0, {9.81, 6.0}, 1.5) +
                         kineticEnergy(alone.state().angularVelocity, {9.81, 6.0}, 1.5);
        const double e0 = potentialEnergy(std::cos(3 * pi / 4) * 6.0, {9.81, 6.0}, 1.5);
        EXPECT_DOUBLE_EQ(lab.recording().samples().back().relativeError[LabState::index(info.method)],
                         (e - e0) / e0)
            << info.name;
    }
}

TEST(LabState, StepSizeStaysWithinItsRangeAndKeepsTheTime)
{
    LabState lab;
    for (int i = 0; i < 10; ++i)
        lab.step();
    EXPECT_TRUE(lab.halveStepSize());  // 0.01
    EXPECT_TRUE(lab.halveStepSize());  // 0.005
    EXPECT_TRUE(lab.halveStepSize());  // 0.0025
    EXPECT_TRUE(lab.halveStepSize());  // 0.00125
    EXPECT_FALSE(lab.halveStepSize());
    EXPECT_DOUBLE_EQ(lab.stepSize(), 0.00125);
    EXPECT_NEAR(lab.time(), 0.2, 1e-12);
    lab.step();
    EXPECT_NEAR(lab.time(), 0.20125, 1e-12);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(lab.doubleStepSize()) << i;  // up to 0.16
    EXPECT_FALSE(lab.doubleStepSize());
    EXPECT_DOUBLE_EQ(lab.stepSize(), 0.16);
}

TEST(LabState, SettingsThatChangeTheSwingRestartIt)
{
    LabState lab;
    for (int i = 0; i < 30; ++i)
        lab.step();
    lab.nextPlanet();
    EXPECT_STREQ(lab.planet().name, "Moon");
    EXPECT_DOUBLE_EQ(lab.params().gravity, 1.62);
    EXPECT_EQ(lab.time(), 0.0);
    EXPECT_EQ(lab.recording().samples().size(), 1u);
    lab.nextPlanet();
    lab.nextPlanet();
    lab.nextPlanet();
    EXPECT_STREQ(lab.planet().name, "Earth");

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(lab.changeLength(0.5)) << i;  // 6 -> 10
    EXPECT_FALSE(lab.changeLength(0.5));
    EXPECT_DOUBLE_EQ(lab.params().length, 10.0);
    EXPECT_NEAR(lab.exactPeriod(), ExactMotion(3 * pi / 4, {9.81, 10.0}).period(), 1e-12);
}

TEST(LabState, StartAngleKeepsToWhereTheExactMotionIsKnown)
{
    struct Case {
        const char* name;
        double asked, kept;
    };
    const Case cases[] = {
        {"upright clamps to 1", 0.2, 1.0},
        {"hanging clamps to 179", 180.0, 179.0},
        {"left side kept", 225.0, 225.0},
        {"negative wraps", -45.0, 315.0},
        {"left near the top clamps", 359.9, 359.0},
    };
    for (const Case& c : cases) {
        LabState lab;
        lab.setStartAngleDegrees(c.asked);
        EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), c.kept) << c.name;
    }
    LabState lab;
    lab.setStartAngleDegrees(175.0);
    lab.nudgeStartAngle(5.0);
    EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), 175.0);
    lab.nudgeStartAngle(-5.0);
    EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), 170.0);
}

// A start on the left of the pivot is the right-hand swing reflected, exact motion included.
TEST(LabState, LeftHandStartMirrorsTheRightHandOne)
{
    LabState right, left;
    left.setStartAngleDegrees(225.0);
    for (int i = 0; i < 200; ++i) {
        right.step();
        left.step();
    }
    // reflection rounds differently from the direct sum: a few ulps of 2 pi
    for (const MethodInfo& info : allMethods()) {
        EXPECT_NEAR(left.state(info.method).angle, 2 * pi - right.state(info.method).angle, 1e-9)
            << info.name;
        EXPECT_NEAR(left.state(info.method).angularVelocity,
                    -right.state(info.method).angularVelocity, 1e-9)
            << info.name;
    }
    EXPECT_NEAR(left.exactState().angle, 2 * pi - right.exactState().angle, 1e-12);
    EXPECT_NEAR(left.exactState().angularVelocity, -right.exactState().angularVelocity, 1e-12);
    // and the method that follows it best stays with it
    EXPECT_NEAR(left.state(Method::DormandPrince).angle, left.exactState().angle, 1e-6);
}

TEST(Recording, StaysBoundedAndSpansTheWholeRun)
{
    Recording record(8);
    for (int i = 0; i < 100; ++i) {
        LabSample s;
        s.time = i;
        record.add(s);
        ASSERT_LE(record.samples().size(), 8u);
    }
    // samples are the steps 0, stride, 2 stride, ... without a gap, up to the last kept
    const auto& kept = record.samples();
    for (size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(kept[k].time, static_cast<double>(k * record.stride())) << k;
    EXPECT_EQ(record.stride(), 16);
    EXPECT_GE(kept.back().time, 100 - record.stride());
    record.clear();
    EXPECT_TRUE(record.samples().empty());
    EXPECT_EQ(record.stride(), 1);
}

TEST(RealTimePacer, KeepsPaceWithTheClock)
{
    RealTimePacer pacer;
    long steps = 0;
    for (int frame = 0; frame < 120; ++frame)  // two seconds at 60 frames a second
        steps += pacer.stepsFor(1.0 / 60.0, 1.0, 0.02, 1e-6);
    EXPECT_NEAR(steps, 100, 1);
    EXPECT_NEAR(pacer.realTimeFactor(), 1.0, 0.05);
    EXPECT_FALSE(pacer.slowed());

    // twice the speed, a step four times smaller: eight times the steps
    pacer.reset();
    steps = 0;
    for (int frame = 0; frame < 60; ++frame)
        steps += pacer.stepsFor(1.0 / 60.0, 2.0, 0.005, 1e-6);
    EXPECT_NEAR(steps, 400, 1);
    EXPECT_NEAR(pacer.realTimeFactor(), 2.0, 0.1);
}

TEST(RealTimePacer, SlowsAndSaysSoWhenTheStepsDoNotFit)
{
    struct Case {
        const char* name;
        double frameSeconds, speed, secondsPerStep;
    };
    const Case cases[] = {
        // 16 x real time at h 0.02 wants 13 steps a frame; only 2 fit in the budget
        {"steps too dear", 1.0 / 60.0, 16.0, 0.004},
        // frames of half a second count as a tenth each
        {"frames too slow", 0.5, 1.0, 1e-6},
    };
    for (const Case& c : cases) {
        RealTimePacer pacer;
        int most = 0;
        for (int frame = 0; frame < 10 + static_cast<int>(2.0 / c.frameSeconds); ++frame)
            most = std::max(most, pacer.stepsFor(c.frameSeconds, c.speed, 0.02, c.secondsPerStep));
        EXPECT_TRUE(pacer.slowed()) << c.name;
        EXPECT_LT(pacer.realTimeFactor(), 0.9 * c.speed) << c.name;
        EXPECT_LE(most * c.secondsPerStep, RealTimePacer::stepBudgetSeconds + 1e-12) << c.name;
    }
}

}  // namespace
