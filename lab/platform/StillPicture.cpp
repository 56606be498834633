#include "lab/platform/StillPicture.h"

#include "engine/Callbacks.h"
#include "engine/WindowWatch.h"
#include "engine/platform/IdlePacing.h"
#include "engine/shared/EngineState.h"

#include <GL/freeglut.h>
#include <utility>

namespace stillpicture {

bool Gate::wantsFrame(bool still)
{
    if (still && !wasStill)
        owed = settleFrames;
    wasStill = still;
    return !still || owed > 0;
}

void Gate::framed()
{
    if (owed > 0)
        --owed;
}

namespace {

Gate gate;
std::function<bool()> holdsStill;
std::function<void(int, int, int)> wheelTurned;

// GLUT's buttons for the wheel turned away from and towards the user, one press a notch.
constexpr int wheelUp = 3, wheelDown = 4;

void idle()
{
    if (!gate.wantsFrame(holdsStill())) {
        endIfWindowDestroyed();
        // A nap as before a tick (none in a browser, which calls this once a frame); events
        // still come at once, GLUT calls their callbacks between idle calls.
        platform::napBeforeTick(framePeriodMs);
        // the next tick is due at once when something happens
        nextFrameTime = glutGet(GLUT_ELAPSED_TIME);
        return;
    }
    const int due = nextFrameTime;
    onIdle();
    if (nextFrameTime != due)
        gate.framed();
}

void keyboard(unsigned char key, int x, int y)
{
    gate.touched();
    onKeyboard(key, x, y);
}

void special(int key, int x, int y)
{
    gate.touched();
    onSpecial(key, x, y);
}

void mouse(int button, int state, int x, int y)
{
    gate.touched();
    if (button == wheelUp || button == wheelDown) {
        if (state == GLUT_DOWN && wheelTurned)
            wheelTurned(x, y, button == wheelDown ? 1 : -1);
        return;
    }
    onMouse(button, state, x, y);
}

void motion(int x, int y)
{
    gate.touched();
    onMotion(x, y);
}

void passiveMotion(int x, int y)
{
    gate.touched();
    onPassiveMotion(x, y);
}

void reshape(int width, int height)
{
    gate.touched();
    onReshape(width, height);
}

}  // namespace

void install(std::function<bool()> still, std::function<void(int x, int y, int notches)> wheel)
{
    holdsStill = std::move(still);
    wheelTurned = std::move(wheel);
    glutIdleFunc(idle);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passiveMotion);
    glutReshapeFunc(reshape);
}

}  // namespace stillpicture
