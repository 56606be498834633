#include "MethodExpectations.h"
#include "pendulum/MethodRun.h"
#include "pendulum/Methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

// The registry is the one list of methods: every program and test derives its lists from it.

namespace {

const PendulumParams params{};
constexpr double demoStart = 3.0 * M_PI / 4.0;

TEST(MethodRegistry, EveryMethodHasItsExpectationsInTheTests)
{
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const MethodExpectation* e = expectationFor(m);
        ASSERT_NE(e, nullptr) << "add the method's order and energy behaviour to MethodExpectations.h";
        EXPECT_EQ(m.order, static_cast<int>(e->order));
        // a symplectic method keeps its energy in a band; the others drift one way
        EXPECT_EQ(m.symplectic, e->energy == EnergyVerdict::bounded);
    }
}

TEST(MethodRegistry, RowsAreConsistent)
{
    std::set<std::string> names;
    std::set<char> keys;
    std::set<unsigned> colours;
    for (int i = 0; i < methodCount(); ++i) {
        const MethodInfo& m = allMethods()[static_cast<size_t>(i)];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.method.index(), i);
        EXPECT_EQ(&methodInfo(m.method), &m);
        EXPECT_EQ(findMethod(m.name), &m);
        EXPECT_TRUE(names.insert(m.name).second) << "name used twice";
        EXPECT_TRUE(keys.insert(m.labKey).second) << "lab key used twice";
        EXPECT_TRUE(colours.insert(m.colour).second) << "colour used twice";
        EXPECT_NE(m.colour, exactMotionColour);
        // the adaptive method is driven by MethodRun; every other one has its step functions
        EXPECT_EQ(m.step == nullptr, m.adaptive);
        EXPECT_EQ(m.tangentStep == nullptr, m.adaptive);
        EXPECT_FALSE(m.adaptive && m.implicit);
    }
    EXPECT_EQ(findMethod("no-such-method"), nullptr);
}

TEST(MethodRegistry, ForceEvaluationsPerStepAreWhatAStepCounts)
{
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        MethodRun run(m.method, params, {demoStart, 0.0}, 0.02);
        for (int i = 0; i < 10; ++i)
            run.step();
        if (m.implicit) {
            // one evaluation to start Newton, one more per iteration; a few iterations per step
            EXPECT_EQ(m.forceEvaluations, 0);
            EXPECT_EQ(run.forceEvaluations(), 10 + run.newtonIterations());
            EXPECT_GE(run.newtonIterations(), 10 * 2);
            EXPECT_LE(run.newtonIterations(), 10 * 5);
        } else if (m.adaptive) {
            EXPECT_EQ(run.forceEvaluations(), 7 * (run.adaptive().accepted() + run.adaptive().rejected()));
            EXPECT_EQ(run.newtonIterations(), 0);
        } else {
            EXPECT_EQ(run.forceEvaluations(), 10 * m.forceEvaluations);
            EXPECT_EQ(run.newtonIterations(), 0);
        }
    }
}

TEST(MethodRegistry, TheDemonstrationsMethodsAreItsRows)
{
    struct Case {
        int integrator;
        Method method;
        char key;
    } cases[] = {{Euler, Method::Euler, 'z'}, {Midpoint, Method::Midpoint, 'x'}, {RungeKutta4, Method::RungeKutta4, 'c'}};
    int demonstrationRows = 0;
    for (const MethodInfo& m : allMethods())
        demonstrationRows += m.demonstration >= 0;
    EXPECT_EQ(demonstrationRows, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(demonstrationMethod(c.integrator).method, c.method);
        EXPECT_EQ(methodInfo(c.method).labKey, c.key);
    }
    // any other value steps as semi-implicit Euler, as the demonstration always has
    EXPECT_EQ(demonstrationMethod(7).method, Method::Euler);
    EXPECT_EQ(demonstrationMethod(-1).method, Method::Euler);
}

// The demonstration's pictures and the README's figures are these exact numbers: a regrouped sum
// in a step function changes them. The state after 10 000 steps of 0.02 s from 135 degrees, bit
// for bit, as every release so far has computed it.
TEST(MethodRegistry, StepsRoundAsTheyAlwaysHave)
{
    struct Case {
        const char* name;
        double angle, omega;
    } cases[] = {
        {"euler", 0x1.4f7bef383c5fcp+1, 0x1.76fe86d75cc55p-1},
        {"midpoint", 0x1.517817d4cc1b5p+1, 0x1.7bca14607f86bp-1},
        {"rk4", 0x1.500fa1cfe88d9p+1, 0x1.7561811956bf3p-1},
        {"explicit-euler", 0x1.d074b9cf9a3ecp+7, 0x1.28d243d07ecc9p+1},
        {"verlet", 0x1.50880f0181301p+1, 0x1.776ca8444d05cp-1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodInfo* m = findMethod(c.name);
        ASSERT_NE(m, nullptr);
        PendulumState s{demoStart, 0.0};
        PendulumState viaDemonstration = s;
        for (int i = 0; i < 10000; ++i) {
            stepFixed(m->method, s, params, 0.02);
            if (m->demonstration >= 0)
                step(viaDemonstration, params, m->demonstration, 0.02);
        }
        EXPECT_EQ(s.angle, c.angle);
        EXPECT_EQ(s.angularVelocity, c.omega);
        if (m->demonstration >= 0) {
            EXPECT_EQ(viaDemonstration.angle, c.angle);
            EXPECT_EQ(viaDemonstration.angularVelocity, c.omega);
        }
    }
}

}  // namespace
