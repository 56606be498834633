/*
 * Turns GLUT keyboard and mouse events into engine actions. onKeyboard and onSpecial handle the
 * engine's keys, then forward the key to the scene manager. The mouse callbacks share engine-wide
 * state: onMouse records the press and picks a panel under the cursor, onMotion then moves or
 * resizes that panel or turns the view, and a release clears it all. onPassiveMotion only
 * highlights panels and hovers overlay items.
 */
#include "engine/Input.h"

#include "engine/Callbacks.h"
#include "engine/GameMode.h"
#include "engine/InitialGLState.h"
#include "engine/platform/ProgramEnd.h"
#include "engine/shared/EngineState.h"
#include "scene/Camera.h"
#include "scene/ControlObject.h"
#include "scene/Cursor.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>
#include <iostream>

void onKeyboard(unsigned char key, int, int)
{
    switch (key) {
    case 'q':
        if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
            glutLeaveGameMode();
        std::cout << "exiting" << std::endl;
        platform::endProgram(0);
        return;
    case 'g':
        if (fullScreenWindowInstead()) {
            toggleFullScreenWindow();
        } else if (gameModeToggled) {
            leaveGameMode();
        } else {
            enterGameMode();
            // Entering game mode opens a new window with its own context, so the callbacks and GL
            // state are set again on it.
            registerCallbacks();
            applyInitialGLState();
        }
        gameModeToggled = !gameModeToggled;
        break;
    case '0': cameraMode = 0; break;
    case '1': cameraMode = 1; break;
    case '2': camera->yaw(1.0f); break;
    case '3': camera->yaw(-1.0f); break;
    case 'w': camera->pitch(1.0f); break;
    case 's': stencilShadows = !stencilShadows; break;
    case 'o': showAxes = !showAxes; break;
    default: break;
    }
    // q returns before reaching this; every other key, handled above or not, also goes to the
    // scene objects.
    sceneManager->forwardKey(key);
}

void onSpecial(int key, int x, int y)
{
    switch (key) {
    case GLUT_KEY_UP: camera->moveBackward(-1.0f); break;
    case GLUT_KEY_DOWN: camera->moveBackward(1.0f); break;
    case GLUT_KEY_LEFT: camera->strafeLeft(1.0f); break;
    case GLUT_KEY_RIGHT: camera->strafeRight(1.0f); break;
    default: break;
    }
    sceneManager->forwardSpecialKey(key, x, y);
}

namespace {

// A resize keeps a panel wider than this many pixels.
constexpr int narrowest = 15;

}  // namespace

void onMouse(int button, int state, int x, int y)
{
    // A release of any button ends the drag and drops the grabbed panel's highlight.
    if (state != GLUT_DOWN) {
        dragging = 0;
        if (grabbedControl) {
            grabbedControl->highlight = 0;
            grabbedControl = nullptr;
        }
        sceneManager->releaseOverlayItem();
        setCursorShape(cursorRightArrow);
        return;
    }
    mouseX = x;
    mouseY = y;
    // Other buttons only update the last mouse position.
    if (button != GLUT_LEFT_BUTTON)
        return;

    grabOriginX = x;
    grabOriginY = y;
    dragging = 1;
    grabbedControl = sceneManager->controlAt(x, y);
    if (grabbedControl) {
        // For a panel the origin becomes its position, so onMotion moves it by the cursor's offset
        // from the press point.
        grabOriginX = grabbedControl->x;
        grabOriginY = grabbedControl->y;
        if (grabbedControl->dragMode == 0)
            setCursorShape(cursorInfo);
        grabbedControl->highlight = 2;
        sceneManager->raiseControl(grabbedControl);
        return;
    }
    // no panel under the cursor: an overlay item that takes the press, or else the drag turns
    // the scene
    sceneManager->pressOverlayItem(x, y);
}

void onMotion(int x, int y)
{
    if (!dragging)
        return;
    // An overlay item that takes the drag consumes the motion before the view can turn.
    if (!grabbedControl && sceneManager->dragOverlayItem(x, y))
        return;
    if (!grabbedControl) {
        if (x != mouseX)
            viewYaw += (x - mouseX) * 0.3f;
        if (y != mouseY)
            viewPitch += (y - mouseY) * 0.3f;
        mouseX = x;
        mouseY = y;
        return;
    }
    // mouseX and mouseY keep the press position for the whole drag of a panel
    ControlObject* panel = grabbedControl;
    switch (panel->dragMode) {
    case 0:
        setCursorShape(cursorInfo);
        panel->x = grabOriginX + (x - mouseX);
        panel->y = grabOriginY + (y - mouseY);
        break;
    case 1:
        setCursorShape(cursorLeftRight);
        // Mode 1 drags the right edge: the width becomes the cursor's distance from the left edge,
        // kept only above 15; with the left edge at 100, a cursor at 130 gives width 30, one at
        // 110 changes nothing.
        if (x - panel->x > narrowest)
            panel->width = x - panel->x;
        break;
    case 2: {
        setCursorShape(cursorLeftRight);
        // Mode 2 drags the left edge and width grows by what x loses, so the right edge stays put:
        // x 100, width 50 and a new left of 90 give x 90, width 60. A new left beyond x + width -
        // 15 is ignored.
        const int newLeft = grabOriginX + (x - mouseX);
        if (newLeft - panel->x <= panel->width - narrowest) {
            panel->width += panel->x - newLeft;
            panel->x = newLeft;
        }
        break;
    }
    default:
        break;
    }
}

void onPassiveMotion(int x, int y)
{
    ControlObject* panel = sceneManager->controlAt(x, y);
    if (panel)
        panel->highlight = 1;
    sceneManager->hoverOverlayItems(x, y, panel != nullptr);
}
