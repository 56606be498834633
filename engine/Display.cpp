/*
 * Draws each frame: it refreshes the frame-rate text at most once a second, sets the view for the
 * camera mode, draws the scene with stencil or planar shadows, the optional axes and the controls,
 * then the frame-rate and help text in window pixels, and finally counts the frame, stamps its
 * time and swaps buffers.
 */
#include "engine/Display.h"

#include "engine/FrameDiagnostics.h"
#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"
#include "overlay/HelpOverlay.h"
#include "scene/Camera.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>
#include <iomanip>
#include <string>

void updateFrameRate()
{
    // The rate is recomputed only after more than 1000 ms since the window's start; e.g. 61 frames
    // over 1016 ms gives 60.04, shown as "FPS: 60.04".
    if (lastFrameTime - fpsWindowStart <= 1000)
        return;
    fpsValue = frameCount * 1000.0 / (lastFrameTime - fpsWindowStart);
    fpsText.str("");
    // str("") empties the text and clear() resets the stream's state flags so later writes are not
    // refused.
    fpsText.clear();
    fpsText << std::setprecision(2) << "FPS: " << std::fixed << fpsValue;
    frameCount = 0;
    fpsWindowStart = lastFrameTime;
}

namespace {

void applyView()
{
    if (cameraMode == 1) {
        // straight down from 70 units above the tracked point: +X right, -Z up the screen
        gluLookAt(trackedPoint.x, -trackedPoint.z, 70.0, trackedPoint.x, -trackedPoint.z, 0.0,
                  0.0, 1.0, 0.0);
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    } else {
        camera->apply();
        glRotatef(viewPitch, 1.0f, 0.0f, 0.0f);
        glRotatef(viewYaw, 0.0f, 1.0f, 0.0f);
    }
}

void drawAxes()
{
    lightsOff();
    glLineWidth(3.0f);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    // Each axis is two half-transparent lines from the origin out to ±100: X blue, Y red, Z green;
    // the caller enables the blending they need.
    glBegin(GL_LINES);
        glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
        glVertex3f(0, 0, 0); glVertex3f(100, 0, 0);
        glVertex3f(0, 0, 0); glVertex3f(-100, 0, 0);
        glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
        glVertex3f(0, 0, 0); glVertex3f(0, 100, 0);
        glVertex3f(0, 0, 0); glVertex3f(0, -100, 0);
        glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
        glVertex3f(0, 0, 0); glVertex3f(0, 0, 100);
        glVertex3f(0, 0, 0); glVertex3f(0, 0, -100);
    glEnd();
}

}  // namespace

void onDisplay()
{
    updateFrameRate();

    glClearColor(0.2f, 0.2f, 0.2f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyView();

    if (stencilShadows) {
        sceneManager->drawWithStencilShadows();
    } else {
        sceneManager->drawScene();
        sceneManager->drawPlanarShadows(false);
    }

    glEnable(GL_BLEND);
    if (showAxes)
        drawAxes();
    glLineWidth(1.0f);
    lightsOn();
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    lightsOn();  // a second time on purpose: the frame's sequence of calls is kept as it is

    sceneManager->drawControls();

    // text: white, unlit, untextured, in window pixels
    glColor3f(1.0f, 1.0f, 1.0f);
    lightsOff();
    glDisable(GL_TEXTURE_2D);
    beginOverlay();
    glLoadIdentity();
    const std::string fps = fpsText.str();
    drawText(0.0f, 10.0f, textFont, fps.c_str());
    helpOverlay->draw();
    endOverlay();
    lightsOn();

    ++frameCount;
    // The time is stamped after drawing, so the next frame's rate check measures from the end of
    // this one.
    lastFrameTime = glutGet(GLUT_ELAPSED_TIME);
    glFlush();
    glutSwapBuffers();
    frameDiagnostics();
}
