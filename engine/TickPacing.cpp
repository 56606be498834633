#include "engine/TickPacing.h"

#include "engine/WindowWatch.h"
#include "engine/platform/IdlePacing.h"
#include "engine/shared/EngineState.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>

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
        platform::napBeforeTick(nextFrameTime + 1 - now);
        return;
    }
    nextFrameTime = glutGet(GLUT_ELAPSED_TIME) + framePeriodMs;
    advanceScene();
    glutPostRedisplay();
}
