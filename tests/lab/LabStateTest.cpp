#include "lab/model/LabState.h"

#include "pendulum/PoincareSection.h"
#include "lab/model/RealTimePacer.h"
#include "lab/model/Recording.h"
#include "pendulum/Angles.h"
#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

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
        const double e = swingEnergies(alone.state(), {9.81, 6.0}, 1.5).total;
        const double e0 = swingEnergies({3 * pi / 4, 0.0}, {9.81, 6.0}, 1.5).total;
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

// A restart after a long run gives the record's memory back: the soak judges the heap right after
// one, and a teacher's next run should not go on holding the last one's samples.
TEST(LabState, RestartGivesTheRecordsMemoryBack)
{
    LabState lab;
    for (int i = 0; i < 5000; ++i)
        lab.step();
    const std::size_t held = lab.recording().bytesHeld();
    ASSERT_GE(held, 5000 * sizeof(LabSample));
    lab.restart();
    EXPECT_EQ(lab.recording().samples().size(), 1u);
    EXPECT_LT(lab.recording().bytesHeld(), held / 10);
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
    // a dragged bob's angle from the upward vertical
    struct Case {
        const char* name;
        double asked, kept;
        double amplitude;
        Side side;
    };
    const Case cases[] = {
        {"upright clamps to a 179 degree swing", 0.2, 1.0, 179.0, Side::Right},
        {"hanging clamps to a 1 degree swing", 180.0, 179.0, 1.0, Side::Right},
        {"left side kept", 225.0, 225.0, 45.0, Side::Left},
        {"negative wraps", -45.0, 315.0, 135.0, Side::Left},
        {"left near the top clamps", 359.9, 359.0, 179.0, Side::Left},
    };
    for (const Case& c : cases) {
        LabState lab;
        lab.setStartAngleDegrees(c.asked);
        EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), c.kept) << c.name;
        EXPECT_DOUBLE_EQ(lab.startAmplitude().degrees, c.amplitude) << c.name;
        EXPECT_EQ(lab.startAmplitude().side, c.side) << c.name;
    }
    // the lab starts where the demonstration does: a 45 degree swing on the right
    const LabState fresh;
    EXPECT_EQ(fresh.startAmplitude().degrees, 45.0);
    EXPECT_EQ(fresh.state(Method::Euler).angle, 3 * pi / 4);
}

// Page Up widens the swing on either side, Page Down narrows it, within 1 to 179 degrees.
TEST(LabState, NudgingTheAmplitudeWidensTheSwingOnEitherSide)
{
    struct Case {
        const char* name;
        double thetaDegrees;  // start, from the upward vertical
        double nudge;
        double amplitude;     // afterwards
        double thetaAfter;
    } cases[] = {
        {"right, wider", 135.0, 5.0, 50.0, 130.0},
        {"right, narrower", 135.0, -5.0, 40.0, 140.0},
        {"left, wider", 225.0, 5.0, 50.0, 230.0},
        {"left, narrower", 225.0, -5.0, 40.0, 220.0},
        {"right, at the top", 3.0, 5.0, 179.0, 1.0},
        {"left, at the bottom", 183.0, -5.0, 1.0, 181.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabState lab;
        lab.setStartAngleDegrees(c.thetaDegrees);
        for (int i = 0; i < 10; ++i)
            lab.step();
        const double before = lab.energy(lab.state(Method::Euler));
        lab.nudgeAmplitude(c.nudge);
        EXPECT_DOUBLE_EQ(lab.startAmplitude().degrees, c.amplitude);
        EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), c.thetaAfter);
        EXPECT_EQ(lab.time(), 0.0);  // restarted
        // a wider swing holds more energy, a narrower one less
        const double after = lab.initialEnergy();
        if (c.nudge > 0.0)
            EXPECT_GT(after, before * 0.99);
        else
            EXPECT_LT(after, before * 1.01);
    }
}

// Energies from the lowest point: E0 is the swing's own energy, so a method that gains a tenth of
// a joule from a 1 degree swing shows a large relative error, not a tiny share of a larger total.
TEST(LabState, EnergiesAreMeasuredFromTheLowestPoint)
{
    LabState lab;
    EXPECT_NEAR(lab.initialEnergy(), 1.5 * 9.81 * 6.0 * (1.0 - std::cos(pi / 4)), 1e-12);
    EXPECT_NEAR(lab.energy({pi, 0.0}), 0.0, 1e-12);
    EXPECT_NEAR(lab.relativeError({pi, 0.0}), -1.0, 1e-12);  // all of the swing's energy lost
    lab.setStartAngleDegrees(181.0);                          // a 1 degree swing on the left
    const double e0 = 1.5 * 9.81 * 6.0 * (1.0 - std::cos(pi / 180.0));
    EXPECT_NEAR(lab.initialEnergy() / e0, 1.0, 1e-12);
    EXPECT_NEAR(lab.relativeError({pi, std::sqrt(2.0 * 2.0 * e0 / (1.5 * 36.0))}), 1.0, 1e-9);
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

// Friction steps through its values and the drive switches the chaotic preset on; either puts the
// reference solution in the exact motion's place, and every method's energy error is taken
// against the reference's energy at the same time.
TEST(LabState, FrictionAndDriveSwitchToTheReference)
{
    LabState lab;
    EXPECT_FALSE(lab.usesReference());
    EXPECT_STREQ(lab.exactName(), "exact");
    const double frictions[] = {0.05, 0.2, 0.5, 0.0};
    for (double b : frictions) {
        lab.nextFriction();
        EXPECT_EQ(lab.params().damping, b);
        EXPECT_EQ(lab.usesReference(), b > 0.0);
        EXPECT_EQ(lab.time(), 0.0);  // a restart
    }
    lab.nextFriction();  // 0.05 / s
    for (int i = 0; i < 200; ++i)
        lab.step();
    ASSERT_TRUE(lab.usesReference());
    const double t = lab.time();
    const PendulumState reference = ReferenceMotion({lab.exactAt(0.0).angle, 0.0}, lab.params()).at(t);
    EXPECT_NEAR(lab.exactState().angle, reference.angle, 1e-10);
    EXPECT_NEAR(lab.exactAt(t / 2.0).angle, ReferenceMotion({lab.exactAt(0.0).angle, 0.0}, lab.params()).at(t / 2.0).angle,
                1e-10);
    EXPECT_EQ(lab.relativeError(lab.exactState()), 0.0);
    // the area the exact flow keeps, and the symplectic methods with it
    EXPECT_NEAR(lab.exactAreaFactor(), std::exp(-0.05 * t), 1e-15);
    for (const MethodInfo& m : allMethods()) {
        if (m.symplectic) {
            EXPECT_NEAR(lab.areaFactor(m.method) / lab.exactAreaFactor(), 1.0, 1e-12) << m.name;
        }
    }

    lab.toggleDrive();
    EXPECT_TRUE(lab.driven());
    const double w0 = std::sqrt(lab.params().gravity / lab.params().length);
    EXPECT_NEAR(lab.params().damping, 0.5 * w0, 1e-15);
    EXPECT_NEAR(lab.params().driveAmplitude, 1.5 * w0 * w0, 1e-15);
    EXPECT_NEAR(lab.params().driveFrequency, 2.0 * w0 / 3.0, 1e-15);
    lab.nextPlanet();  // the regime follows the new gravity
    const double w1 = std::sqrt(lab.params().gravity / lab.params().length);
    EXPECT_NEAR(lab.params().driveFrequency, 2.0 * w1 / 3.0, 1e-15);
    lab.toggleDrive();
    EXPECT_FALSE(lab.usesReference());
}

// The determinant of the cloud's covariance: the square of its area up to a constant, for a cloud
// small enough to stay an ellipse.
double cloudSpread(const std::vector<PendulumState>& cloud)
{
    double mx = 0.0, my = 0.0;
    for (const PendulumState& s : cloud) {
        mx += s.angle;
        my += s.angularVelocity;
    }
    mx /= static_cast<double>(cloud.size());
    my /= static_cast<double>(cloud.size());
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (const PendulumState& s : cloud) {
        sxx += (s.angle - mx) * (s.angle - mx);
        syy += (s.angularVelocity - my) * (s.angularVelocity - my);
        sxy += (s.angle - mx) * (s.angularVelocity - my);
    }
    return sxx * syy - sxy * sxy;
}

// The cloud: a disk of start states around the start, carried by every method; its spread keeps
// what the method's area factor says (explicit Euler's grows, backward Euler's shrinks, the
// symplectic methods' stays).
TEST(LabState, CloudKeepsGrowsOrLosesItsArea)
{
    LabState lab;
    EXPECT_TRUE(lab.cloud(Method::Euler).empty());
    lab.toggleCloud();
    ASSERT_TRUE(lab.cloudShown());
    const PendulumState start = lab.state(Method::Euler);
    const std::vector<PendulumState> disk = lab.cloud(Method::Euler);
    ASSERT_EQ(disk.size(), static_cast<size_t>(LabState::cloudSize));
    const double w0 = std::sqrt(lab.params().gravity / lab.params().length);
    for (const PendulumState& s : disk) {
        const double u = (s.angle - start.angle) / LabState::cloudRadius;
        const double v = (s.angularVelocity - start.angularVelocity) / (LabState::cloudRadius * w0);
        EXPECT_LE(u * u + v * v, 1.0 + 1e-12);
    }
    const double before = cloudSpread(disk);
    for (int i = 0; i < 500; ++i)
        lab.step();
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const double ratio = std::sqrt(cloudSpread(lab.cloud(m.method)) / before);
        // the cloud's area against the carried Jacobian's factor at its centre: a disk of 0.12 rad
        // bends a little over ten seconds
        EXPECT_NEAR(ratio, lab.areaFactor(m.method), 0.05 * lab.areaFactor(m.method));
    }
    lab.toggleCloud();
    EXPECT_TRUE(lab.cloud(Method::Euler).empty());
}

// The cloud's budget: (steps of h a frame of 1/60 s asks for) x (methods) x (points) within
// cloudStepBudget, by taking every 2nd, 4th, ... point of the disk; never below 10 points.
TEST(LabState, CloudThinsFromStepsPerFrameAndMethods)
{
    struct Case {
        double h, speed;
        int stride;
    };
    const Case cases[] = {
        {0.02, 1.0, 1},     {0.005, 1.0, 1},   {0.0025, 1.0, 2}, {0.00125, 1.0, 4},
        {0.02, 16.0, 4},    {0.02, 8.0, 2},    {0.00125, 16.0, 32} /* the widest, over budget */,
        {0.16, 16.0, 1},
    };
    const double perPoint = 1.0 / 60.0 * static_cast<double>(methodCount);
    for (const Case& c : cases) {
        SCOPED_TRACE("h = " + std::to_string(c.h) + ", speed " + std::to_string(c.speed));
        const int stride = LabState::cloudStrideFor(c.h, c.speed);
        EXPECT_EQ(stride, c.stride);
        const double points = (LabState::cloudSize + stride - 1) / stride;
        if (stride < 32) {
            EXPECT_LE(points * perPoint * c.speed / c.h, LabState::cloudStepBudget) << "within budget";
        }
        if (stride > 1) {
            const double twice = (LabState::cloudSize + stride / 2 - 1) / (stride / 2);
            EXPECT_GT(twice * perPoint * c.speed / c.h, LabState::cloudStepBudget) << "no more than needed";
        }
    }
}

// Thinned mid-run, the cloud keeps the points it carried (every other one, then every other again),
// which still spread over the whole disk; it stays thinned until a restart, which builds the cloud
// the rule allows at the h then in force. A cloud switched on at a small h is the same subset.
TEST(LabState, ThinningKeepsCarriedPointsAndTheDisksSpread)
{
    LabState lab;
    lab.toggleCloud();
    ASSERT_EQ(lab.cloudPoints(), LabState::cloudSize);
    const double fullSpread = cloudSpread(lab.cloud(Method::RungeKutta4));
    for (int i = 0; i < 50; ++i)
        lab.step();
    const std::vector<PendulumState> before = lab.cloud(Method::RungeKutta4);
    lab.halveStepSize();  // 0.01
    lab.halveStepSize();  // 0.005
    EXPECT_EQ(lab.cloudPoints(), LabState::cloudSize);
    lab.halveStepSize();  // 0.0025
    ASSERT_EQ(lab.cloudPoints(), 150);
    const std::vector<PendulumState> thinned = lab.cloud(Method::RungeKutta4);
    for (size_t i = 0; i < thinned.size(); ++i) {
        EXPECT_EQ(thinned[i].angle, before[2 * i].angle);
        EXPECT_EQ(thinned[i].angularVelocity, before[2 * i].angularVelocity);
    }
    lab.doubleSpeed();
    EXPECT_EQ(lab.cloudPoints(), 75) << "speed counts as h does";
    lab.halveSpeed();
    lab.doubleStepSize();
    EXPECT_EQ(lab.cloudPoints(), 75) << "thinned until the restart";
    lab.restart();
    EXPECT_EQ(lab.cloudPoints(), LabState::cloudSize) << "the rule at h = 0.005 s: the whole disk";

    // switched on at the smallest h: every fourth point of the disk, spread as the whole disk is
    LabState small;
    while (small.halveStepSize()) {
    }
    small.toggleCloud();
    ASSERT_EQ(small.cloudPoints(), 75);
    LabState whole;
    whole.toggleCloud();
    const std::vector<PendulumState> disk = whole.cloud(Method::RungeKutta4);
    const std::vector<PendulumState> quarter = small.cloud(Method::RungeKutta4);
    for (size_t i = 0; i < quarter.size(); ++i)
        EXPECT_EQ(quarter[i].angle, disk[4 * i].angle);
    // (cloudSpread sums over the points: per point squared)
    const double perPoint = cloudSpread(quarter) / (75.0 * 75.0), wholePerPoint = fullSpread / (300.0 * 300.0);
    EXPECT_NEAR(perPoint, wholePerPoint, 0.05 * wholePerPoint);
    lab.toggleCloud();
    EXPECT_EQ(lab.cloudPoints(), 0);
}

// With the drive on, one point per drive period for every method and the reference; the
// reference's points are its state at t = k 2 pi / Omega to the interpolation's fourth order: at
// half the step the distance from the reference motion there falls by more than 6 (16 in theory;
// where the period falls within its step changes too; a linear interpolation's would fall by 4
// and miss the bound on the coarse one by a hundredfold). Without the drive there are none.
TEST(LabState, PoincareSectionTakesEachDrivePeriodToTheInterpolationsOrder)
{
    LabState still;
    for (int i = 0; i < 100; ++i)
        still.step();
    EXPECT_FALSE(still.poincare().driven());
    EXPECT_TRUE(still.section(Method::RungeKutta4).empty());

    auto worstDistance = [](bool doubled) {
        LabState lab;
        lab.toggleDrive();
        if (doubled)
            lab.doubleStepSize();
        const double period = lab.poincare().period();
        EXPECT_NEAR(period, 2.0 * 3.14159265358979323846 / lab.params().driveFrequency, 1e-12);
        // four periods: the chaotic regime parts two runs at 1e-12 by little in that time
        while (lab.time() < 4.0 * period + 0.5)
            lab.step();
        EXPECT_EQ(lab.poincare().periods(), 4);
        for (const MethodInfo& m : allMethods())
            EXPECT_EQ(lab.section(m.method).size(), 4u) << m.name;
        const std::vector<PendulumState> points = lab.referenceSection();
        double worst = 0.0;
        for (size_t k = 0; k < points.size(); ++k) {
            const PendulumState there = lab.exactAt(static_cast<double>(k + 1) * period);
            worst = std::max({worst, std::fabs(points[k].angle - there.angle),
                              std::fabs(points[k].angularVelocity - there.angularVelocity)});
        }
        // the fourth-order methods' own points lie near the reference's
        EXPECT_NEAR(lab.section(Method::RungeKutta4).back().angle, points.back().angle, 1e-3);
        return worst;
    };
    const double coarse = worstDistance(true);   // h = 0.04 s
    const double fine = worstDistance(false);    // h = 0.02 s
    EXPECT_LT(coarse, 1e-5);
    EXPECT_LT(fine, coarse / 6.0) << coarse;
    EXPECT_GT(fine, 0.0) << "interpolated, not read off the reference";

    LabState lab;
    lab.toggleDrive();
    lab.toggleDrive();
    EXPECT_FALSE(lab.poincare().driven()) << "off again";
}

// A step that lands on a period takes its state as it is; the ring keeps the latest `limit`
// points however many periods pass.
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

    // in between, the cubic meets both ends and the rates there: a uniform rotation with no force
    PendulumParams free;
    free.gravity = 0.0;
    const PendulumState a{1.0, 3.0}, b{1.6, 3.0};
    const PendulumState mid = hermiteBetween(0.0, a, 0.2, b, 0.05, free);
    EXPECT_NEAR(mid.angle, 1.15, 1e-14);
    EXPECT_NEAR(mid.angularVelocity, 3.0, 1e-14);
}

TEST(Recording, StaysBoundedAndSpansTheWholeRun)
{
    Recording record(8 * sizeof(LabSample));
    ASSERT_EQ(record.limit(), 8u);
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

// The memory held, not just the count of samples, stays within the budget however many output
// steps a run takes (a fast speed and a small h only offer more of them), and is given back by a
// restart.
TEST(Recording, HoldsNoMoreBytesThanItsBudget)
{
    struct Case {
        const char* name;
        std::size_t budgetBytes;
        long steps;
    };
    const Case cases[] = {
        {"under two samples", sizeof(LabSample) / 2, 50},
        {"not a whole number of samples", 100 * sizeof(LabSample) + sizeof(LabSample) / 2, 5000},
        {"just past a power of two", 1025 * sizeof(LabSample), 20000},
        {"the lab's own", Recording::defaultBudgetBytes, 300000},
    };
    for (const Case& c : cases) {
        Recording record(c.budgetBytes);
        const std::size_t bound = std::max(c.budgetBytes, 2 * sizeof(LabSample));
        std::size_t most = 0;
        for (long i = 0; i < c.steps; ++i) {
            LabSample s;
            s.time = static_cast<double>(i);
            record.add(s);
            most = std::max(most, record.bytesHeld());
        }
        EXPECT_LE(most, bound) << c.name;
        // the budget is used, not just respected: at least half of it holds samples at the end
        EXPECT_GE(2 * record.samples().size() * sizeof(LabSample), bound - sizeof(LabSample))
            << c.name;
        EXPECT_GE(record.samples().back().time, static_cast<double>(c.steps - record.stride()))
            << c.name;
        record.clear();
        EXPECT_EQ(record.bytesHeld(), 0u) << c.name;
    }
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
