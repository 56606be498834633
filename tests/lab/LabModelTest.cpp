#include "lab/model/LabModel.h"

#include "lab/model/RealTimePacer.h"
#include "lab/model/Recording.h"
#include "pendulum/Angles.h"
#include "pendulum/ReferenceMotion.h"
#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The model's steps, as the '.' key takes them while paused.
void steps(LabModel& model, int n)
{
    model.setPaused(true);
    for (int i = 0; i < n; ++i)
        model.stepOnce();
}

const Ensemble& runsOf(const LabModel& model)
{
    return model.ensemble();
}

// Every method of the lab runs exactly as the core's MethodRun does on its own, in lockstep.
TEST(LabModel, MethodsRunInLockstepAsTheCoreRunsThem)
{
    LabModel lab;
    const int n = 250;
    steps(lab, n);
    const Ensemble& runs = runsOf(lab);
    EXPECT_NEAR(runs.time(), n * 0.02, 1e-12);
    ASSERT_EQ(runs.recording().size(), static_cast<size_t>(n + 1));

    for (const MethodInfo& info : allMethods()) {
        MethodRun alone(info.method, PendulumParams{9.81, 6.0}, PendulumState{3 * pi / 4, 0.0}, 0.02);
        for (int i = 0; i < n; ++i)
            alone.step();
        // bit for bit: the same operations on the same numbers
        EXPECT_EQ(runs.state(info.method).angle, alone.state().angle) << info.name;
        EXPECT_EQ(runs.state(info.method).angularVelocity, alone.state().angularVelocity) << info.name;
        const double e = swingEnergies(alone.state(), {9.81, 6.0}, 1.5).total;
        const double e0 = swingEnergies({3 * pi / 4, 0.0}, {9.81, 6.0}, 1.5).total;
        EXPECT_DOUBLE_EQ(runs.recording().relativeError(runs.recording().size() - 1, info.method.index()),
                         (e - e0) / e0)
            << info.name;
    }
}

TEST(LabModel, StepSizeStaysWithinItsRangeAndKeepsTheTime)
{
    LabModel lab;
    steps(lab, 10);
    for (int i = 0; i < 6; ++i)
        lab.stepSetting(SettingId::stepSize, -1);  // 0.01 ... 0.00125, then no further
    EXPECT_DOUBLE_EQ(lab.settings().stepSize, 0.00125);
    EXPECT_NEAR(runsOf(lab).time(), 0.2, 1e-12);
    lab.stepOnce();
    EXPECT_NEAR(runsOf(lab).time(), 0.20125, 1e-12);
    for (int i = 0; i < 13; ++i)
        lab.stepSetting(SettingId::stepSize, +1);  // up to 2.56, past every explicit method's
                                                   // stable step, then no further
    EXPECT_DOUBLE_EQ(lab.settings().stepSize, 2.56);
    EXPECT_FALSE(lab.set(SettingId::stepSize, 0.03)) << "not a power of two of the least";
    EXPECT_FALSE(lab.set(SettingId::stepSize, 5.12)) << "past the range";
    EXPECT_DOUBLE_EQ(lab.settings().stepSize, 2.56);
    const double reached = runsOf(lab).time();
    lab.stepOnce();
    EXPECT_NEAR(runsOf(lab).time(), reached + 2.56, 1e-12);
}

// A restart after a long run gives the record's memory back: the soak judges the heap right after
// one, and a teacher's next run should not go on holding the last one's samples.
TEST(LabModel, RestartGivesTheRecordsMemoryBack)
{
    LabModel lab;
    steps(lab, 5000);
    const std::size_t held = runsOf(lab).recording().bytesHeld();
    ASSERT_GE(held, 5000 * runsOf(lab).recording().sampleBytes());
    lab.restart();
    EXPECT_EQ(runsOf(lab).recording().size(), 1u);
    EXPECT_LT(runsOf(lab).recording().bytesHeld(), held / 10);
}

TEST(LabModel, SettingsThatChangeTheSwingRestartIt)
{
    LabModel lab;
    steps(lab, 30);
    const long before = lab.generation();
    lab.stepSetting(SettingId::gravity, 0);
    EXPECT_STREQ(lab.planet().name, "Moon");
    EXPECT_DOUBLE_EQ(lab.params().gravity, 1.62);
    EXPECT_EQ(runsOf(lab).time(), 0.0);
    EXPECT_EQ(runsOf(lab).recording().size(), 1u);
    EXPECT_EQ(lab.generation(), before + 1);
    for (int i = 0; i < 3; ++i)
        lab.stepSetting(SettingId::gravity, 0);
    EXPECT_STREQ(lab.planet().name, "Earth");

    for (int i = 0; i < 9; ++i)
        lab.stepSetting(SettingId::length, +1);  // 6 -> 10, then no further
    EXPECT_DOUBLE_EQ(lab.params().length, 10.0);
    EXPECT_NEAR(runsOf(lab).exactPeriod(), ExactMotion(3 * pi / 4, {9.81, 10.0}).period(), 1e-12);

    // what only changes the picture neither restarts nor moves the time
    steps(lab, 5);
    const long now = lab.generation();
    for (SettingId id : {SettingId::chart, SettingId::logarithmic, SettingId::blur, SettingId::section, SettingId::truth})
        lab.stepSetting(id, 0);
    EXPECT_EQ(lab.generation(), now);
    EXPECT_NEAR(runsOf(lab).time(), 0.1, 1e-12);
}

TEST(LabModel, StartAngleKeepsToWhereTheExactMotionIsKnown)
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
        LabModel lab;
        lab.setStartAngleDegrees(c.asked);
        EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), c.kept) << c.name;
        EXPECT_DOUBLE_EQ(lab.startAmplitude().degrees, c.amplitude) << c.name;
        EXPECT_EQ(lab.startAmplitude().side, c.side) << c.name;
    }
    // the lab starts where the demonstration does: a 45 degree swing on the right
    const LabModel fresh;
    EXPECT_EQ(fresh.startAmplitude().degrees, 45.0);
    EXPECT_EQ(runsOf(fresh).state(Method::Euler).angle, 3 * pi / 4);
}

// Page Up widens the swing on either side, Page Down narrows it, within 1 to 179 degrees.
TEST(LabModel, NudgingTheAmplitudeWidensTheSwingOnEitherSide)
{
    struct Case {
        const char* name;
        double thetaDegrees;  // start, from the upward vertical
        int direction;
        double amplitude;     // afterwards
        double thetaAfter;
    } cases[] = {
        {"right, wider", 135.0, +1, 50.0, 130.0},
        {"right, narrower", 135.0, -1, 40.0, 140.0},
        {"left, wider", 225.0, +1, 50.0, 230.0},
        {"left, narrower", 225.0, -1, 40.0, 220.0},
        {"right, at the top", 3.0, +1, 179.0, 1.0},
        {"left, at the bottom", 183.0, -1, 1.0, 181.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabModel lab;
        lab.setStartAngleDegrees(c.thetaDegrees);
        steps(lab, 10);
        const double before = runsOf(lab).energy(runsOf(lab).state(Method::Euler));
        lab.stepSetting(SettingId::amplitude, c.direction);
        EXPECT_DOUBLE_EQ(lab.startAmplitude().degrees, c.amplitude);
        EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), c.thetaAfter);
        EXPECT_EQ(runsOf(lab).time(), 0.0);  // restarted
        // a wider swing holds more energy, a narrower one less
        const double after = runsOf(lab).initialEnergy();
        if (c.direction > 0)
            EXPECT_GT(after, before * 0.99);
        else
            EXPECT_LT(after, before * 1.01);
    }
}

// Energies from the lowest point: E0 is the swing's own energy, so a method that gains a tenth of
// a joule from a 1 degree swing shows a large relative error, not a tiny share of a larger total.
TEST(LabModel, EnergiesAreMeasuredFromTheLowestPoint)
{
    LabModel lab;
    EXPECT_NEAR(runsOf(lab).initialEnergy(), 1.5 * 9.81 * 6.0 * (1.0 - std::cos(pi / 4)), 1e-12);
    EXPECT_NEAR(runsOf(lab).energy({pi, 0.0}), 0.0, 1e-12);
    EXPECT_NEAR(runsOf(lab).relativeError({pi, 0.0}), -1.0, 1e-12);  // all of the swing's energy lost
    lab.setStartAngleDegrees(181.0);                                  // a 1 degree swing on the left
    const double e0 = 1.5 * 9.81 * 6.0 * (1.0 - std::cos(pi / 180.0));
    EXPECT_NEAR(runsOf(lab).initialEnergy() / e0, 1.0, 1e-12);
    EXPECT_NEAR(runsOf(lab).relativeError({pi, std::sqrt(2.0 * 2.0 * e0 / (1.5 * 36.0))}), 1.0, 1e-9);
}

// A start on the left of the pivot is the right-hand swing reflected, exact motion included.
TEST(LabModel, LeftHandStartMirrorsTheRightHandOne)
{
    LabModel right, left;
    left.setStartAngleDegrees(225.0);
    steps(right, 200);
    steps(left, 200);
    const Ensemble &r = runsOf(right), &l = runsOf(left);
    // reflection rounds differently from the direct sum: a few ulps of 2 pi; the adaptive method
    // chooses its own steps, whose tolerance scales with |theta|, different on the two sides, so
    // its two runs agree to its tolerance of 1e-8 (measured 1.1e-9)
    for (const MethodInfo& info : allMethods()) {
        const double within = info.adaptive ? 1e-7 : 1e-9;
        EXPECT_NEAR(l.state(info.method).angle, 2 * pi - r.state(info.method).angle, within) << info.name;
        EXPECT_NEAR(l.state(info.method).angularVelocity, -r.state(info.method).angularVelocity, within)
            << info.name;
    }
    EXPECT_NEAR(l.truthState().angle, 2 * pi - r.truthState().angle, 1e-12);
    EXPECT_NEAR(l.truthState().angularVelocity, -r.truthState().angularVelocity, 1e-12);
    // and the method that follows it best stays with it
    EXPECT_NEAR(l.state(Method::DormandPrince).angle, l.truthState().angle, 1e-6);
}

// Friction steps through its values and the drive switches the chaotic preset on; either puts the
// reference solution in the exact motion's place, and every method's energy error is taken
// against the reference's energy at the same time.
TEST(LabModel, FrictionAndDriveSwitchToTheReference)
{
    LabModel lab;
    EXPECT_FALSE(runsOf(lab).usesReference());
    EXPECT_STREQ(runsOf(lab).truthName(), "exact");
    const double frictions[] = {0.05, 0.2, 0.5, 0.0};
    for (double b : frictions) {
        lab.stepSetting(SettingId::friction, 0);
        EXPECT_EQ(lab.params().damping, b);
        EXPECT_EQ(runsOf(lab).usesReference(), b > 0.0);
        EXPECT_EQ(runsOf(lab).time(), 0.0);  // a restart
    }
    lab.stepSetting(SettingId::friction, 0);  // 0.05 / s
    steps(lab, 200);
    const Ensemble& runs = runsOf(lab);
    ASSERT_TRUE(runs.usesReference());
    const double t = runs.time();
    const PendulumState start{runs.truthAt(0.0).angle, 0.0};
    EXPECT_NEAR(runs.truthState().angle, ReferenceMotion(start, lab.params()).at(t).angle, 1e-10);
    EXPECT_NEAR(runs.truthAt(t / 2.0).angle, ReferenceMotion(start, lab.params()).at(t / 2.0).angle, 1e-10);
    EXPECT_EQ(runs.relativeError(runs.truthState()), 0.0);
    // the area the exact flow keeps, and the symplectic methods with it
    EXPECT_NEAR(runs.exactAreaFactor(), std::exp(-0.05 * t), 1e-15);
    for (const MethodInfo& m : allMethods()) {
        if (m.symplectic) {
            EXPECT_NEAR(runs.areaFactor(m.method) / runs.exactAreaFactor(), 1.0, 1e-12) << m.name;
        }
    }

    lab.stepSetting(SettingId::drive, 0);
    EXPECT_TRUE(lab.settings().drive);
    EXPECT_EQ(lab.settings().friction, 0.0) << "the drive brings friction of its own";
    const double w0 = std::sqrt(lab.params().gravity / lab.params().length);
    EXPECT_NEAR(lab.params().damping, 0.5 * w0, 1e-15);
    EXPECT_NEAR(lab.params().driveAmplitude, 1.5 * w0 * w0, 1e-15);
    EXPECT_NEAR(lab.params().driveFrequency, 2.0 * w0 / 3.0, 1e-15);
    lab.stepSetting(SettingId::gravity, 0);  // the regime follows the new gravity
    const double w1 = std::sqrt(lab.params().gravity / lab.params().length);
    EXPECT_NEAR(lab.params().driveFrequency, 2.0 * w1 / 3.0, 1e-15);
    lab.stepSetting(SettingId::friction, 0);
    EXPECT_FALSE(lab.settings().drive) << "friction switches the drive off";
    EXPECT_EQ(lab.params().driveAmplitude, 0.0);
    lab.set(SettingId::friction, 0.0);
    EXPECT_FALSE(runsOf(lab).usesReference());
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

std::vector<PendulumState> cloudOf(const LabModel& lab, Method m)
{
    return runsOf(lab).cloud().states(m.index());
}

// The cloud: a disk of start states around the start, carried by every method; its spread keeps
// what the method's area factor says (explicit Euler's grows, backward Euler's shrinks, the
// symplectic methods' stays).
TEST(LabModel, CloudKeepsGrowsOrLosesItsArea)
{
    LabModel lab;
    EXPECT_TRUE(cloudOf(lab, Method::Euler).empty());
    lab.stepSetting(SettingId::cloud, 0);
    ASSERT_TRUE(lab.settings().cloud);
    const PendulumState start = runsOf(lab).state(Method::Euler);
    const std::vector<PendulumState> disk = cloudOf(lab, Method::Euler);
    ASSERT_EQ(disk.size(), static_cast<size_t>(AreaCloud::size));
    const double w0 = std::sqrt(lab.params().gravity / lab.params().length);
    for (const PendulumState& s : disk) {
        const double u = (s.angle - start.angle) / AreaCloud::radius;
        const double v = (s.angularVelocity - start.angularVelocity) / (AreaCloud::radius * w0);
        EXPECT_LE(u * u + v * v, 1.0 + 1e-12);
    }
    const double before = cloudSpread(disk);
    steps(lab, 500);
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const double ratio = std::sqrt(cloudSpread(cloudOf(lab, m.method)) / before);
        // the cloud's area against the carried Jacobian's factor at its centre: a disk of 0.12 rad
        // bends a little over ten seconds
        EXPECT_NEAR(ratio, runsOf(lab).areaFactor(m.method), 0.05 * runsOf(lab).areaFactor(m.method));
    }
    lab.stepSetting(SettingId::cloud, 0);
    EXPECT_TRUE(cloudOf(lab, Method::Euler).empty());
}

// The cloud's budget: (steps of h a frame of 1/60 s asks for) x (methods) x (points) within
// stepBudget, by taking every 2nd, 4th, ... point of the disk; never below 10 points.
TEST(AreaCloud, ThinsFromStepsPerFrameAndMethods)
{
    struct Case {
        double h, speed;
        int stride;
    };
    const Case cases[] = {
        {0.02, 1.0, 1},     {0.005, 1.0, 1},   {0.0025, 1.0, 2}, {0.00125, 1.0, 4},
        {0.02, 16.0, 4},    {0.02, 8.0, 2},    {0.00125, 16.0, 32} /* the widest, over budget */,
        {0.16, 16.0, 1},    {2.56, 16.0, 1},   {2.56, 1.0 / 16.0, 1},
    };
    const int methods = 9;
    const double perPoint = 1.0 / 60.0 * methods;
    for (const Case& c : cases) {
        SCOPED_TRACE("h = " + std::to_string(c.h) + ", speed " + std::to_string(c.speed));
        const int stride = AreaCloud::strideFor(c.h, c.speed, methods);
        EXPECT_EQ(stride, c.stride);
        const double points = AreaCloud::pointsAt(stride);
        if (stride < 32) {
            EXPECT_LE(points * perPoint * c.speed / c.h, AreaCloud::stepBudget) << "within budget";
        }
        if (stride > 1) {
            const double twice = AreaCloud::pointsAt(stride / 2);
            EXPECT_GT(twice * perPoint * c.speed / c.h, AreaCloud::stepBudget) << "no more than needed";
        }
    }
}

// Thinned mid-run, the cloud keeps the points it carried (every other one, then every other again),
// which still spread over the whole disk; it stays thinned until a restart, which builds the cloud
// the rule allows at the h then in force. A cloud switched on at a small h is the same subset.
TEST(LabModel, ThinningKeepsCarriedPointsAndTheDisksSpread)
{
    LabModel lab;
    lab.set(SettingId::cloud, 1.0);
    const auto points = [](const LabModel& m) { return runsOf(m).cloud().points(); };
    ASSERT_EQ(points(lab), AreaCloud::size);
    const double fullSpread = cloudSpread(cloudOf(lab, Method::RungeKutta4));
    steps(lab, 50);
    const std::vector<PendulumState> before = cloudOf(lab, Method::RungeKutta4);
    lab.stepSetting(SettingId::stepSize, -1);  // 0.01
    lab.stepSetting(SettingId::stepSize, -1);  // 0.005
    EXPECT_EQ(points(lab), AreaCloud::size);
    lab.stepSetting(SettingId::stepSize, -1);  // 0.0025
    ASSERT_EQ(points(lab), 150);
    const std::vector<PendulumState> thinned = cloudOf(lab, Method::RungeKutta4);
    for (size_t i = 0; i < thinned.size(); ++i) {
        EXPECT_EQ(thinned[i].angle, before[2 * i].angle);
        EXPECT_EQ(thinned[i].angularVelocity, before[2 * i].angularVelocity);
    }
    lab.stepSetting(SettingId::speed, +1);
    EXPECT_EQ(points(lab), 75) << "speed counts as h does";
    lab.stepSetting(SettingId::speed, -1);
    lab.stepSetting(SettingId::stepSize, +1);
    EXPECT_EQ(points(lab), 75) << "thinned until the restart";
    lab.restart();
    EXPECT_EQ(points(lab), AreaCloud::size) << "the rule at h = 0.005 s: the whole disk";

    // switched on at the smallest h: every fourth point of the disk, spread as the whole disk is
    LabModel small;
    small.set(SettingId::stepSize, 0.00125);
    small.set(SettingId::cloud, 1.0);
    ASSERT_EQ(points(small), 75);
    LabModel whole;
    whole.set(SettingId::cloud, 1.0);
    const std::vector<PendulumState> disk = cloudOf(whole, Method::RungeKutta4);
    const std::vector<PendulumState> quarter = cloudOf(small, Method::RungeKutta4);
    for (size_t i = 0; i < quarter.size(); ++i)
        EXPECT_EQ(quarter[i].angle, disk[4 * i].angle);
    // (cloudSpread sums over the points: per point squared)
    const double perPoint = cloudSpread(quarter) / (75.0 * 75.0), wholePerPoint = fullSpread / (300.0 * 300.0);
    EXPECT_NEAR(perPoint, wholePerPoint, 0.05 * wholePerPoint);
    lab.set(SettingId::cloud, 0.0);
    EXPECT_EQ(points(lab), 0);
}

// With the drive on, one point per drive period for every method and the reference; the
// reference's points are its state at t = k 2 pi / Omega to the interpolation's fourth order: at
// half the step the distance from the reference motion there falls by more than 6 (16 in theory;
// where the period falls within its step changes too; a linear interpolation's would fall by 4
// and miss the bound on the coarse one by a hundredfold). Without the drive there are none.
TEST(LabModel, PoincareSectionTakesEachDrivePeriodToTheInterpolationsOrder)
{
    LabModel still;
    steps(still, 100);
    EXPECT_FALSE(runsOf(still).section().driven());
    EXPECT_TRUE(runsOf(still).section(Method::RungeKutta4).empty());

    auto worstDistance = [](bool doubled) {
        LabModel lab;
        lab.set(SettingId::drive, 1.0);
        if (doubled)
            lab.stepSetting(SettingId::stepSize, +1);
        const Ensemble& runs = runsOf(lab);
        const double period = runs.section().period();
        EXPECT_NEAR(period, 2.0 * pi / lab.params().driveFrequency, 1e-12);
        // four periods: the chaotic regime parts two runs at 1e-12 by little in that time
        lab.setPaused(true);
        while (runs.time() < 4.0 * period + 0.5)
            lab.stepOnce();
        EXPECT_EQ(runs.section().periods(), 4);
        for (const MethodInfo& m : allMethods())
            EXPECT_EQ(runs.section(m.method).size(), 4u) << m.name;
        const std::vector<PendulumState> points = runs.truthSection();
        double worst = 0.0;
        for (size_t k = 0; k < points.size(); ++k) {
            const PendulumState there = runs.truthAt(static_cast<double>(k + 1) * period);
            worst = std::max({worst, std::fabs(points[k].angle - there.angle),
                              std::fabs(points[k].angularVelocity - there.angularVelocity)});
        }
        // the fourth-order methods' own points lie near the reference's
        EXPECT_NEAR(runs.section(Method::RungeKutta4).back().angle, points.back().angle, 1e-3);
        return worst;
    };
    const double coarse = worstDistance(true);   // h = 0.04 s
    const double fine = worstDistance(false);    // h = 0.02 s
    EXPECT_LT(coarse, 1e-5);
    EXPECT_LT(fine, coarse / 6.0) << coarse;
    EXPECT_GT(fine, 0.0) << "interpolated, not read off the reference";

    LabModel lab;
    lab.set(SettingId::drive, 1.0);
    lab.set(SettingId::drive, 0.0);
    EXPECT_FALSE(runsOf(lab).section().driven()) << "off again";
}

// A recording of one series whose sample i holds time i.
void offer(Recording& record, long i)
{
    const PendulumState s{static_cast<double>(i), 0.0};
    const double e = static_cast<double>(i);
    record.add(static_cast<double>(i), 0.02, s, &s, &e);
}

TEST(Recording, StaysBoundedAndSpansTheWholeRun)
{
    Recording probe(1);
    Recording record(1, 8 * probe.sampleBytes());
    ASSERT_EQ(record.limit(), 8u);
    for (int i = 0; i < 100; ++i) {
        offer(record, i);
        ASSERT_LE(record.size(), 8u);
    }
    // samples are the steps 0, stride, 2 stride, ... without a gap, up to the last kept, and every
    // series' values stay with their sample through the thinning
    for (size_t k = 0; k < record.size(); ++k) {
        EXPECT_EQ(record.time(k), static_cast<double>(k * static_cast<size_t>(record.stride()))) << k;
        EXPECT_EQ(record.state(k, 0).angle, record.time(k)) << k;
        EXPECT_EQ(record.relativeError(k, 0), record.time(k)) << k;
        EXPECT_EQ(record.truth(k).angle, record.time(k)) << k;
    }
    EXPECT_EQ(record.stride(), 16);
    EXPECT_GE(record.time(record.size() - 1), 100 - record.stride());
    record.reset(1);
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(record.stride(), 1);
}

// The memory held, not just the count of samples, stays within the budget however many output
// steps a run takes (a fast speed and a small h only offer more of them), and is given back by a
// restart. A sample's size grows with the series it holds.
TEST(Recording, HoldsNoMoreBytesThanItsBudget)
{
    const std::size_t sample = Recording(1).sampleBytes();
    EXPECT_GT(Recording(9).sampleBytes(), sample);
    struct Case {
        const char* name;
        std::size_t budgetBytes;
        long steps;
    };
    const Case cases[] = {
        {"under two samples", sample / 2, 50},
        {"not a whole number of samples", 100 * sample + sample / 2, 5000},
        {"just past a power of two", 1025 * sample, 20000},
        {"the lab's own", Recording::defaultBudgetBytes, 300000},
    };
    for (const Case& c : cases) {
        Recording record(1, c.budgetBytes);
        const std::size_t bound = std::max(c.budgetBytes, 2 * sample);
        std::size_t most = 0;
        for (long i = 0; i < c.steps; ++i) {
            offer(record, i);
            most = std::max(most, record.bytesHeld());
        }
        EXPECT_LE(most, bound) << c.name;
        // the budget is used, not just respected: at least half of it holds samples at the end
        EXPECT_GE(2 * record.size() * sample, bound - sample) << c.name;
        EXPECT_GE(record.time(record.size() - 1), static_cast<double>(c.steps - record.stride())) << c.name;
        record.reset(1);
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

// A step longer than the half second the factor is measured over: one step every 2.56 s of the
// clock, and all the while the simulation keeps pace (the time owed to the next step is on
// schedule), so the factor reads 1 in every window rather than 0 in most and 5 in one.
TEST(RealTimePacer, KeepsPaceWithStepsLongerThanItsWindow)
{
    RealTimePacer pacer;
    long steps = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds at 60 frames a second
        steps += pacer.stepsFor(1.0 / 60.0, 1.0, 2.56, 1e-6);
        // measured from the first half second on; round-off of thirty frames' sums
        if (frame >= 30) {
            EXPECT_NEAR(pacer.realTimeFactor(), 1.0, 1e-9) << "frame " << frame;
        }
        EXPECT_FALSE(pacer.slowed());
    }
    EXPECT_EQ(steps, 3);  // at 2.56, 5.12 and 7.68 s
}

// A step longer than the measuring window (h = 0.16 s against half a second) lands three times in
// one window and four in the next: counted by the steps taken the readout swung between about 0.8
// and 1.3 while the run kept the clock's time. The time owed counts as kept, so it reads what the
// run keeps, window after window, at any frame rate.
TEST(RealTimePacer, ReadsTheSpeedKeptWhateverTheStep)
{
    for (double h : {0.16, 0.08, 0.02})
        for (double frame : {1.0 / 60.0, 1.0 / 24.0, 0.07})
            for (double speed : {1.0, 0.25, 4.0}) {
                SCOPED_TRACE("h " + std::to_string(h) + ", frame " + std::to_string(frame) + ", speed " +
                             std::to_string(speed));
                RealTimePacer pacer;
                double simulated = 0.0;
                const int frames = static_cast<int>(20.0 / frame);
                for (int i = 0; i < frames; ++i) {
                    simulated += h * pacer.stepsFor(frame, speed, h, 1e-6);
                    if (pacer.realTimeFactor() > 0.0) {
                        // the sums' rounding over a window of thirty frames
                        ASSERT_NEAR(pacer.realTimeFactor(), speed, 1e-9 * speed) << "frame " << i;
                    }
                }
                EXPECT_FALSE(pacer.slowed());
                // the steps kept up with the clock to within the one step still owed
                EXPECT_NEAR(simulated, frames * frame * speed, h + 1e-9);
            }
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
