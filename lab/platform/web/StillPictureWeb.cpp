#include "lab/platform/StillPicture.h"

#include "engine/Callbacks.h"

#include <GL/freeglut.h>
#include <utility>

// A page calls the idle function once an animation frame and changes the lab from its own
// controls, which GLUT's input does not see: every frame is drawn, as the engine has it. Only the
// mouse wheel, which GLUT gives as presses of buttons 3 and 4, is taken before the engine's mouse.
namespace stillpicture {

namespace {

std::function<void(int, int, int)> wheelTurned;

constexpr int wheelUp = 3, wheelDown = 4;

void mouse(int button, int state, int x, int y)
{
    if (button == wheelUp || button == wheelDown) {
        if (state == GLUT_DOWN && wheelTurned)
            wheelTurned(x, y, button == wheelDown ? 1 : -1);
        return;
    }
    onMouse(button, state, x, y);
}

}  // namespace

void install(std::function<bool()>, std::function<void(int x, int y, int notches)> wheel)
{
    wheelTurned = std::move(wheel);
    glutMouseFunc(mouse);
}

}  // namespace stillpicture
