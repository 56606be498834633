/*
 * Runs onIdle against a GLUT clock deadline in nextFrameTime and counts, through one registered
 * scene object, how many scene ticks it runs. The fixture sets a 30 ms period, and each test moves
 * the deadline to put the clock before, just past or long past it.
 */
#include "engine/Callbacks.h"
#include "engine/shared/EngineState.h"
#include "scene/SceneManager.h"
#include "scene/SceneObject.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

// Its update count tells the tests how many ticks onIdle ran.
class TickCounter : public SceneObject {
public:
    void draw() override {}
    void update() override { ++ticks; }
    int ticks = 0;
};

class Idle : public EngineStateTest {
protected:
    void SetUp() override
    {
        gltest::resetState();  // makes sure the fixture's window exists
        manager.addObject(&counter);
        sceneManager = &manager;
        framePeriodMs = 30;
    }
    SceneManager manager;
    TickCounter counter;
};

TEST_F(Idle, TicksOnlyOnceTheClockHasPassedTheDeadline)
{
    const int now = glutGet(GLUT_ELAPSED_TIME);
    // A deadline 100 s ahead, so no call here can reach it.
    nextFrameTime = now + 100000;
    for (int i = 0; i < 5; ++i)
        onIdle();
    EXPECT_EQ(counter.ticks, 0);
    EXPECT_EQ(nextFrameTime, now + 100000) << "idle calls before the deadline change nothing";

    // Just past the deadline, so the next call ticks once.
    nextFrameTime = glutGet(GLUT_ELAPSED_TIME) - 1;
    onIdle();
    EXPECT_EQ(counter.ticks, 1);
    const int after = glutGet(GLUT_ELAPSED_TIME);
    // the new deadline is measured from the tick, not from the old deadline
    EXPECT_GE(nextFrameTime, now + framePeriodMs);
    EXPECT_LE(nextFrameTime, after + framePeriodMs);
}

TEST_F(Idle, LateTicksAreNotMadeUp)
{
    nextFrameTime = glutGet(GLUT_ELAPSED_TIME) - 10000;  // ten seconds overdue
    // The first call ticks and sets the deadline from now; the second finds it ahead, so ten
    // overdue seconds still give one tick.
    onIdle();
    onIdle();
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(Idle, TicksStayAtLeastOnePeriodApart)
{
    // Deadline 0 makes the first call tick at once; the loop then spins until the second tick.
    nextFrameTime = 0;
    int firstTick = -1, secondTick = -1;
    while (counter.ticks < 2) {
        const int before = counter.ticks;
        onIdle();
        if (counter.ticks != before) {
            (before == 0 ? firstTick : secondTick) = glutGet(GLUT_ELAPSED_TIME);
        }
    }
    EXPECT_GT(secondTick - firstTick, framePeriodMs);
}

}  // namespace
