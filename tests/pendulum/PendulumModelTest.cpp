/*
 * Tests the Pendulum scene object as a model. Construction adds one graph panel to the scene
 * manager and two help lines to the overlay, and destruction takes the panel out again. Each
 * update steps the chosen integrator, moves the bob, feeds three energy series to the graph,
 * writes the tracked point and may sample the trail. onKey toggles blur and the arrow, or picks an
 * integrator and restarts from the start angle. Every test runs against the engine singletons
 * bound in SetUp.
 */
#include "pendulum/Pendulum.h"

#include "engine/shared/EngineState.h"
#include "overlay/DisplayControl.h"
#include "overlay/Graph2D.h"
#include "overlay/HelpOverlay.h"
#include "scene/SceneManager.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Compared with EXPECT_EQ against the pendulum's angle, so the constructor must store exactly this
// double.
constexpr double startAngle = 2.356194490192345;  // 3 pi / 4

class PendulumModel : public EngineStateTest {
protected:
    void SetUp() override
    {
        useEngineSingletons();
        // The trail counter is shared by every pendulum in the process. Without this reset, which
        // update samples would depend on how many updates earlier tests ran.
        trailSampleCounter = 0;
    }
};

TEST_F(PendulumModel, ConstructionRegistersPanelAndHelpAndPlotsNothing)
{
    const size_t controlsBefore = sceneManager->controls.size();
    const size_t linesBefore = helpOverlay->lines.size();
    // A sentinel no update produces here, showing that construction alone leaves the tracked point
    // untouched.
    trackedPoint = Vector3{7.0f, 7.0f, 7.0f};
    {
        Pendulum p;
        EXPECT_EQ(p.angle, startAngle);
        EXPECT_EQ(p.angularVelocity, 0.0);
        EXPECT_EQ(p.integrator, Euler);
        EXPECT_EQ(p.position.x, 0.0f);
        EXPECT_EQ(p.position.y, 0.0f);
        EXPECT_EQ(p.trailCount, 0);
        EXPECT_TRUE(p.castsShadow());
        EXPECT_EQ(trackedPoint.x, 7.0f) << "only an update writes the tracked point";

        ASSERT_NE(p.graph, nullptr);
        EXPECT_EQ(p.graph->sampleCount, 0);
        EXPECT_EQ(p.graph->seriesCount, 3);
        EXPECT_EQ(p.graph->capacity, 100);
        EXPECT_EQ(p.graph->gridScale, 0.005f);

        ASSERT_EQ(sceneManager->controls.size(), controlsBefore + 1);
        const ControlObject* panel = sceneManager->controls.back();
        EXPECT_EQ(panel, p.graph->control);
        EXPECT_EQ(panel->content, p.graph);
        EXPECT_EQ(panel->x, 50);
        EXPECT_EQ(panel->y, 50);
        EXPECT_EQ(panel->width, 300);
        EXPECT_EQ(panel->height, 300);
        EXPECT_EQ(panel->panelMode, 1);

        ASSERT_EQ(helpOverlay->lines.size(), linesBefore + 2);
        EXPECT_EQ(helpOverlay->lines[linesBefore], "m - motion blur (on/off)");
        EXPECT_EQ(helpOverlay->lines[linesBefore + 1], "v - wektor Vstyczna (on/off)");
    }
    // The pendulum went out of scope at the brace above, so its destructor has run by this check.
    EXPECT_EQ(sceneManager->controls.size(), controlsBefore)
        << "a destroyed pendulum takes its graph's panel out of the scene";
}

TEST_F(PendulumModel, FirstEulerUpdateFeedsTheGraphAndTracksTheBob)
{
    Pendulum p;
    p.update();
    // omega was 0, so the semi-implicit step leaves the angle exactly where it was
    EXPECT_EQ(p.angle, startAngle);
    // the figures below are given to six significant digits: half a unit in the last place
    EXPECT_NEAR(p.angularVelocity, 0.023122, 5e-7);
    // The bob is at (6 sin a, 6 cos a) for L = 6 and a = 3 pi / 4. That gives (4.242640,
    // -4.242640); y is negative because the bob hangs below the pivot.
    EXPECT_NEAR(p.position.x, 4.242640f, 5e-6);
    EXPECT_NEAR(p.position.y, -4.242640f, 5e-6);
    EXPECT_EQ(p.position.z, 0.0f);

    const Graph2D& g = *p.graph;
    ASSERT_EQ(g.sampleCount, 1);
    // m g (L + y + 0.5) = 1.5 * 9.81 * (6 - 4.242640 + 0.5) = 14.715 * 2.257360 = 33.2170. The
    // kinetic value is 0.5 * 1.5 * 36 * 0.023122^2 = 0.014435.
    EXPECT_NEAR(g.series[0][0], 33.2170, 5e-5);
    EXPECT_NEAR(g.series[1][0], 0.014435, 5e-7);
    EXPECT_EQ(g.series[2][0], g.series[0][0] + g.series[1][0]);
    // the potential uses the bob height as stored in single precision
    EXPECT_EQ(g.series[0][0], 9.81 * 1.5 * (6.0 + static_cast<double>(p.position.y) + 0.5));

    EXPECT_EQ(trackedPoint.x, p.position.x);
    // The tracked point is the bob raised by 4 in y, with z set to 1.
    EXPECT_EQ(trackedPoint.y, p.position.y + 4.0f);
    EXPECT_EQ(trackedPoint.z, 1.0f);
}

TEST_F(PendulumModel, TenUpdatesPerIntegrator)
{
    struct Case {
        const char* name;
        int integrator;
        double angle, omega;
    } cases[] = {
        {"semi-implicit Euler", Euler, 2.376934, 0.229451},
        {"midpoint", Midpoint, 2.379231, 0.229451},
        {"Runge-Kutta 4", RungeKutta4, 2.379228, 0.229434},
        {"an unknown method steps as Euler", 7, 2.376934, 0.229451},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pendulum p;
        // 7 names no Integrator, so it checks that an unknown value falls back to the Euler step.
        p.integrator = static_cast<Integrator>(c.integrator);
        for (int i = 0; i < 10; ++i)
            p.update();
        // six decimals: half a unit in the sixth place
        EXPECT_NEAR(p.angle, c.angle, 5e-7);
        EXPECT_NEAR(p.angularVelocity, c.omega, 5e-7);
        EXPECT_EQ(p.graph->sampleCount, 10);
    }
}

TEST_F(PendulumModel, IntegratorKeysRestartButKeepGraphTrailAndPosition)
{
    Pendulum p;
    for (int i = 0; i < 10; ++i)
        p.update();
    const Vector3 position = p.position;
    const std::vector<double> potential = p.graph->series[0];
    const float top = p.graph->maxValue;
    const int trail = p.trailCount;
    // Ten updates sample at updates 4, 7 and 10. trail is therefore 3, and trail - 1 is a valid
    // index.
    const double lastTrailX = p.trailX[trail - 1];

    p.onKey('x');
    EXPECT_EQ(p.integrator, Midpoint);
    EXPECT_EQ(p.angle, startAngle);
    EXPECT_EQ(p.angularVelocity, 0.0);
    EXPECT_EQ(p.position.x, position.x) << "the bob moves only at the next update";
    EXPECT_EQ(p.graph->sampleCount, 10);
    EXPECT_EQ(p.graph->series[0], potential);
    EXPECT_EQ(p.graph->maxValue, top);
    EXPECT_EQ(p.trailCount, trail);
    EXPECT_EQ(p.trailX[trail - 1], lastTrailX);

    // the next update is a midpoint step from the start
    p.update();
    PendulumState expected{startAngle, 0.0};
    // Same gravity and length as the pendulum's own, so the results must match to the bit.
    stepMidpoint(expected, {9.81, 6.0}, 0.02);
    EXPECT_EQ(p.angle, expected.angle);
    EXPECT_EQ(p.angularVelocity, expected.angularVelocity);
    EXPECT_EQ(p.graph->sampleCount, 11);
}

TEST_F(PendulumModel, TrailSamplesFourthUpdateThenEveryThirdKeepingTheLastFive)
{
    Pendulum p;
    // entries beyond the fifth must never be written
    std::fill(p.trailX + 5, p.trailX + 10, 99.0);
    std::fill(p.trailY + 5, p.trailY + 10, 99.0);
    std::vector<Vector3> positions;  // positions[n - 1] after update n
    for (int n = 1; n <= 40; ++n) {
        p.update();
        positions.push_back(p.position);
        SCOPED_TRACE(n);
        // For n = 10, (10 - 1) / 3 = 3 samples (updates 4, 7, 10). For n = 19 it gives 6, which
        // the trail caps at 5.
        const int sampled = n < 4 ? 0 : (n - 1) / 3;  // samples at updates 4, 7, 10, ...
        ASSERT_EQ(p.trailCount, std::min(sampled, 5));
        // the trail holds the newest samples, oldest first: updates 3k + 1 counting back
        for (int j = 0; j < p.trailCount; ++j) {
            // For n = 19, sampled = 6 and trailCount = 5. Then j = 0 gives 3 * (6 - 5 + 0 + 1) + 1
            // = 7 and j = 4 gives 19. The sample from update 4 has been dropped.
            const int update = 3 * (sampled - p.trailCount + j + 1) + 1;
            EXPECT_EQ(p.trailX[j], positions[update - 1].x);
            EXPECT_EQ(p.trailY[j], positions[update - 1].y);
        }
    }
    for (int j = 5; j < 10; ++j) {
        EXPECT_EQ(p.trailX[j], 99.0);
        EXPECT_EQ(p.trailY[j], 99.0);
    }
}

TEST_F(PendulumModel, TrailPaceIsSharedByEveryPendulum)
{
    Pendulum a, b;
    a.update();
    a.update();
    a.update();
    // The counter was reset in SetUp. Three updates on a and one on b make the fourth update of
    // the test, so it is b that samples.
    b.update();  // the fourth update of the process samples, whichever pendulum runs it
    EXPECT_EQ(a.trailCount, 0);
    EXPECT_EQ(b.trailCount, 1);
}

TEST_F(PendulumModel, Keys)
{
    struct Case {
        const char* name;
        int key;
        int motionBlur, showVector, integrator, trailCount;
        bool restarted;
    } cases[] = {
        // start: blur off, arrow off, Runge-Kutta 4, two trail samples, swinging
        {"m turns blur on with an empty trail", 'm', 1, 0, RungeKutta4, 0, false},
        {"v turns the arrow on", 'v', 0, 1, RungeKutta4, 2, false},
        {"z selects Euler", 'z', 0, 0, Euler, 2, true},
        {"x selects midpoint", 'x', 0, 0, Midpoint, 2, true},
        {"c selects Runge-Kutta 4", 'c', 0, 0, RungeKutta4, 2, true},
        {"upper-case M does nothing", 'M', 0, 0, RungeKutta4, 2, false},
        {"upper-case Z does nothing", 'Z', 0, 0, RungeKutta4, 2, false},
        {"p belongs to the platform", 'p', 0, 0, RungeKutta4, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pendulum p;
        // Each state field is moved off its constructor value, so a restart and the clearing of
        // the trail by 'm' both show up.
        p.integrator = RungeKutta4;
        p.trailCount = 2;
        p.angle = 1.0;
        p.angularVelocity = 0.5;
        p.onKey(c.key);
        EXPECT_EQ(p.motionBlur, c.motionBlur);
        EXPECT_EQ(p.showVector, c.showVector);
        EXPECT_EQ(p.integrator, c.integrator);
        EXPECT_EQ(p.trailCount, c.trailCount);
        EXPECT_EQ(p.angle, c.restarted ? startAngle : 1.0);
        EXPECT_EQ(p.angularVelocity, c.restarted ? 0.0 : 0.5);
    }
}

TEST_F(PendulumModel, TogglesFlipBackAndBlurOffKeepsTheTrail)
{
    Pendulum p;
    p.onKey('m');
    p.trailCount = 3;
    // A second 'm' turns blur back off. Only switching it on empties the trail.
    p.onKey('m');
    EXPECT_EQ(p.motionBlur, 0);
    EXPECT_EQ(p.trailCount, 3) << "switching blur off leaves the trail";
    p.onKey('v');
    // A second 'v' returns the arrow flag to 0.
    p.onKey('v');
    EXPECT_EQ(p.showVector, 0);
}

}  // namespace
