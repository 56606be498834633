#include "engine/TickPacing.h"

#include "engine/WindowWatch.h"
#include "engine/shared/EngineState.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>
#include <chrono>
#include <thread>

void advanceScene()
{
    sceneManager->updateAll();
}

// A tick happens only once the clock has passed the deadline, and the next deadline is taken from
// the moment of the tick: late ticks are not made up. In between, a short sleep keeps the idle loop
// from spinning a whole core while input stays immediate.
void onIdle()
{
    endIfWindowDestroyed();
    const int now = glutGet(GLUT_ELAPSED_TIME);
    if (now <= nextFrameTime) {
        // Short naps in the last millisecond before the deadline keep the tick on time.
        const int untilDue = nextFrameTime + 1 - now;
        std::this_thread::sleep_for(std::chrono::microseconds(untilDue > 1 ? 900 : 200));
        return;
    }
    nextFrameTime = glutGet(GLUT_ELAPSED_TIME) + framePeriodMs;
    advanceScene();
    glutPostRedisplay();
}
