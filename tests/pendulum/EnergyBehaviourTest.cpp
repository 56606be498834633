#include "MethodExpectations.h"
#include "pendulum/EnergyBehaviour.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

// How each method treats the energy over the demonstration's long run: 10 000 steps of 0.02 s
// from 135 degrees at rest. Energies as everywhere in the programs: potential at the height
// L cos(theta) plus kinetic, and the relative error (E - E0) / E0.

namespace {

const PendulumParams params{};
constexpr double mass = 1.5;
constexpr double demoStart = 3.0 * M_PI / 4.0;
constexpr long steps = 10000;

struct EnergyRecord {
    double start = 0.0;
    std::vector<double> energy;  // after every output step
    double relative(size_t i) const { return (energy[i] - start) / start; }
    double finalRelative() const { return relative(energy.size() - 1); }
};

EnergyRecord record(Method method, MethodRun* ran = nullptr)
{
    const PendulumState start{demoStart, 0.0};
    MethodRun local(method, params, start, 0.02);
    MethodRun& run = ran ? *ran : local;
    EnergyRecord r;
    r.start = totalEnergy(start, params, mass);
    for (long i = 0; i < steps; ++i) {
        run.step();
        r.energy.push_back(totalEnergy(run.state(), params, mass));
    }
    return r;
}

// The band [lowest, highest] of the relative error and its mean over one quarter of the run.
struct Band {
    double lowest = 1e300;
    double highest = -1e300;
    double mean = 0.0;
    double width() const { return highest - lowest; }
};

Band quarter(const EnergyRecord& r, int q)
{
    Band b;
    const size_t n = r.energy.size() / 4;
    for (size_t i = q * n; i < (q + 1) * n; ++i) {
        b.lowest = std::min(b.lowest, r.relative(i));
        b.highest = std::max(b.highest, r.relative(i));
        b.mean += r.relative(i) / static_cast<double>(n);
    }
    return b;
}

TEST(EnergyBehaviour, SymplecticMethodsStayInAFixedBand)
{
    struct Case {
        Method method;
        double band;  // largest |relative error| allowed anywhere in the run
    } cases[] = {
        {Method::Euler, 0.01},    // measured 0.97 %
        {Method::Verlet, 2e-4},   // measured 1.2e-4, always slightly below the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(methodInfo(c.method).name);
        const EnergyRecord r = record(c.method);
        const Band first = quarter(r, 0);
        const Band last = quarter(r, 3);
        EXPECT_LT(std::max(std::fabs(first.lowest), std::fabs(first.highest)), c.band);
        EXPECT_LT(std::max(std::fabs(last.lowest), std::fabs(last.highest)), c.band);
        // No energy pumped in or out: the last quarter's band is the first one's (to 1 % of its
        // width) and the middle of the swing stays put (to 5 % of the width).
        EXPECT_NEAR(last.width(), first.width(), 0.01 * first.width());
        EXPECT_NEAR(last.mean, first.mean, 0.05 * first.width());
    }
}

TEST(EnergyBehaviour, NonSymplecticMethodsDriftSteadilyAsTheReadmeSays)
{
    struct Case {
        Method method;
        double finalRelative;  // measured (E - E0) / E0 after 10 000 steps
        double tolerance;
    } cases[] = {
        // +0.0225 of 33.217, the README's "+0.068 %"
        {Method::Midpoint, 6.77e-4, 0.05e-4},
        // -8.2e-7 absolute, the README's figure: -2.46e-8 relative
        {Method::RungeKutta4, -8.2e-7 / 33.21704, 0.05e-7 / 33.21704},
        // at the default tolerance 1e-8 the adaptive method, in its own steps of about 0.09 s,
        // loses a little too: -3.08e-6
        {Method::DormandPrince, -3.08e-6, 0.01e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(methodInfo(c.method).name);
        const EnergyRecord r = record(c.method);
        EXPECT_NEAR(r.start, 33.21704, 1e-5);  // the README's 33.217
        EXPECT_NEAR(r.finalRelative(), c.finalRelative, c.tolerance);
        // a trend, not a wobble: every quarter lies further out than the one before, by more than
        // a third of the first quarter's width (midpoint and RK4 measured close to one width)
        const double direction = c.finalRelative > 0 ? 1.0 : -1.0;
        for (int q = 1; q < 4; ++q) {
            SCOPED_TRACE(q);
            const Band before = quarter(r, q - 1);
            const Band now = quarter(r, q);
            EXPECT_GT(direction * (now.mean - before.mean), quarter(r, 0).width() / 3.0);
        }
    }
}

TEST(EnergyBehaviour, ExplicitEulerGainsEnergyMonotonically)
{
    const EnergyRecord r = record(Method::ExplicitEuler);
    // Every step adds energy while the pendulum still swings back and forth. Once it has enough
    // energy to go over the top (potential at theta = 0: g m (2 L + 0.5)) the pendulum turns full
    // circles and a single step near the top may lose a little.
    const double overTheTop = params.gravity * mass * (2.0 * params.length + 0.5);
    double before = r.start;
    long monotoneSteps = 0;
    for (double e : r.energy) {
        if (before >= overTheTop)
            break;
        ASSERT_GT(e, before) << "after step " << monotoneSteps;
        before = e;
        ++monotoneSteps;
    }
    EXPECT_GT(monotoneSteps, 4000);  // measured 4718 steps to go over the top
    // Over whole periods (windows of 5 s, about one period) both the lowest and the highest energy
    // rise from each window to the next, to the end of the run.
    double lastLow = -1e300;
    double lastHigh = -1e300;
    for (size_t w = 0; w < r.energy.size(); w += 250) {
        SCOPED_TRACE(w);
        const auto [low, high] = std::minmax_element(r.energy.begin() + w, r.energy.begin() + w + 250);
        EXPECT_GT(*low, lastLow);
        EXPECT_GT(*high, lastHigh);
        lastLow = *low;
        lastHigh = *high;
    }
    EXPECT_GT(r.finalRelative(), 8.0);  // measured +882 %
}

// Every method of the registry run as the study's drift runs it (released at rest 45 degrees from
// hanging, energies from the lowest point, against the reference with friction or a drive), and
// judged by the core's EnergyBehaviour.
std::map<std::string, EnergyVerdict> verdicts(const PendulumParams& p, double h, long steps)
{
    const PendulumState start{demoStart, 0.0};
    const double e0 = swingEnergies(start, p, mass).total;
    const double period = ExactMotion(demoStart, p).period();
    std::map<std::string, EnergyVerdict> found;
    for (const MethodInfo& m : allMethods()) {
        TrueMotion truth(demoStart, p);
        MethodRun run(m.method, p, start, h);
        EnergyBehaviour behaviour(static_cast<double>(steps) * h, period, e0, !p.conservative());
        for (long i = 0; i < steps; ++i) {
            run.step();
            const double trueEnergy = p.conservative() ? e0 : swingEnergies(truth.at(run.time()), p, mass).total;
            behaviour.add(run.time(), swingEnergies(run.state(), p, mass).total, trueEnergy);
        }
        found[m.name] = behaviour.verdict();
    }
    return found;
}

// The runs a teacher tries, each method's verdict as it should read: the default run (where the
// symplectic methods stay bounded and backward Euler damps the swing away), steps of a whole
// second (where some methods lose all their energy and some settle at twenty times it), the
// drive's chaotic regime (where every method loses the reference), and light friction (where the
// symplectic methods fall behind the reference's phase, their band widening around it).
TEST(EnergyBehaviour, VerdictsOnTheRunsATeacherTries)
{
    using V = EnergyVerdict;
    std::map<std::string, V> standard;
    for (const MethodExpectation& e : methodExpectations)
        standard[e.name] = e.energy;
    std::map<std::string, V> lostEverywhere;
    for (const MethodInfo& m : allMethods())
        lostEverywhere[m.name] = V::lostReference;
    const double w0 = std::sqrt(9.81 / 6.0);
    struct Case {
        const char* name;
        PendulumParams params;
        double h;
        long steps;
        std::map<std::string, V> expected;
    } cases[] = {
        {"10 000 steps of 0.02 s", params, 0.02, 10000, standard},
        {"1000 steps of 1 s", params, 1.0, 1000,
         {{"euler", V::bounded}, {"midpoint", V::trendingUp}, {"rk4", V::decayed},
          {"explicit-euler", V::trendingUp}, {"verlet", V::bounded}, {"dopri5", V::trendingDown},
          {"implicit-euler", V::decayed}, {"implicit-midpoint", V::bounded}, {"yoshida4", V::bounded}}},
        // the lab's drive: b = w0 / 2, A = 1.5 w0^2, Omega = 2 w0 / 3
        {"the chaotic drive", {9.81, 6.0, 0.5 * w0, 1.5 * w0 * w0, 2.0 * w0 / 3.0}, 0.02, 10000, lostEverywhere},
        {"friction b = 0.05", {9.81, 6.0, 0.05, 0.0, 0.0}, 0.02, 10000,
         {{"euler", V::bounded}, {"midpoint", V::trendingDown}, {"rk4", V::trendingUp},
          {"explicit-euler", V::trendingUp}, {"verlet", V::widening}, {"dopri5", V::trendingDown},
          {"implicit-euler", V::trendingDown}, {"implicit-midpoint", V::widening}, {"yoshida4", V::widening}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, V> found = verdicts(c.params, c.h, c.steps);
        for (const MethodInfo& m : allMethods()) {
            SCOPED_TRACE(m.name);
            ASSERT_EQ(c.expected.count(m.name), 1u) << "no verdict expected";
            EXPECT_STREQ(energyVerdictText(found.at(m.name)), energyVerdictText(c.expected.at(m.name)));
        }
    }
}

// Each rule on a made-up run whose energy shows it plainly: 100 s sampled every 0.1 s, swings of
// 5 s, E0 = 10 J.
TEST(EnergyBehaviour, EachRuleOnARunThatShowsIt)
{
    using V = EnergyVerdict;
    constexpr double e0 = 10.0;
    const auto swing = [](double t) { return std::sin(2.0 * M_PI * t / 5.0); };
    struct Case {
        const char* name;
        bool againstReference;
        double duration;
        double (*energy)(double t, double swing);
        double (*trueEnergy)(double t);
        V expected;
    } cases[] = {
        {"a band around the start", false, 100.0, [](double, double w) { return e0 * (1.0 + 0.01 * w); },
         nullptr, V::bounded},
        {"a level it jumped to and kept", false, 100.0,
         [](double t, double w) { return e0 * (t < 1.0 ? 1.0 : 6.0 + 3.0 * w); }, nullptr, V::trendingUp},
        {"a steady loss", false, 100.0, [](double t, double w) { return e0 * (1.0 - 1e-4 * t + 1e-6 * w); }, nullptr,
         V::trendingDown},
        {"damped away", false, 100.0, [](double t, double) { return e0 * std::exp(-t / 5.0); }, nullptr, V::decayed},
        // against a reference that loses its energy more slowly, the same run is a loss
        {"damped faster than the reference", true, 100.0, [](double t, double) { return e0 * std::exp(-t / 5.0); },
         [](double t) { return e0 * std::exp(-t / 50.0); }, V::trendingDown},
        {"a band growing both ways", false, 100.0, [](double t, double w) { return e0 * (1.0 + 1e-3 * t / 100.0 * w); },
         nullptr, V::widening},
        {"the reference lost half way", true, 100.0,
         [](double t, double w) { return e0 * (t < 50.0 ? 1.0 : 1.0 + 3.0 * w); }, [](double) { return e0; },
         V::lostReference},
        {"no longer finite", false, 100.0, [](double t, double) { return t < 70.0 ? e0 : INFINITY; }, nullptr,
         V::blewUp},
        {"a thousand times its energy", false, 100.0, [](double t, double) { return t < 70.0 ? e0 : 1001.0 * e0; },
         nullptr, V::blewUp},
        {"three swings", false, 15.0, [](double, double w) { return e0 * (1.0 + 0.01 * w); }, nullptr, V::tooShort},
        {"the reference died out", true, 100.0, [](double t, double) { return e0 * std::exp(-t); },
         [](double t) { return e0 * std::exp(-t); }, V::diedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnergyBehaviour behaviour(c.duration, 5.0, e0, c.againstReference);
        for (int i = 1; i <= static_cast<int>(c.duration * 10.0); ++i) {
            const double t = 0.1 * i;
            behaviour.add(t, c.energy(t, swing(t)), c.trueEnergy ? c.trueEnergy(t) : e0);
        }
        EXPECT_STREQ(behaviour.text(), energyVerdictText(c.expected));
    }
}

// Backward Euler damps: every single step loses energy, while each step's equation is solved to
// round-off, so the loss is the method's and not the solver's.
TEST(EnergyBehaviour, ImplicitEulerLosesEnergyEveryStepWithNewtonAtRoundOff)
{
    const Method implicitEuler = methodNamed("implicit-euler");
    MethodRun run(implicitEuler, params, {demoStart, 0.0}, 0.02);
    const EnergyRecord r = record(implicitEuler, &run);
    double before = r.start;
    for (size_t i = 0; i < r.energy.size(); ++i) {
        ASSERT_LT(r.energy[i], before) << "after step " << i + 1;
        before = r.energy[i];
    }
    EXPECT_LT(r.finalRelative(), -0.5);  // measured -78 % after 200 s
    // |theta(n+1) - theta(n) - h omega(n) - h^2 a(theta(n+1))| at the last iteration: the rounding
    // of terms of about 3 rad, below 16 units in the last place of pi
    EXPECT_LT(run.newtonResidual(), 16.0 * std::numeric_limits<double>::epsilon() * M_PI);
    EXPECT_GT(run.newtonIterations(), 0);
}

}  // namespace
