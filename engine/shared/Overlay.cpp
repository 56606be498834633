/*
 * Pixel-space drawing over the 3D scene, plus helpers for text, lighting and perspective.
 * beginOverlay pushes the projection matrix that endOverlay pops, so each begin needs its end
 * before the next; lightsOn and lightsOff need sceneManager set.
 */
#include "engine/shared/Overlay.h"

#include "engine/shared/EngineState.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>

void beginOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // a collapsed window (0 pixels wide or high) keeps a valid projection: nothing shows anyway
    gluOrtho2D(0, windowWidth > 0 ? windowWidth : 1, 0, windowHeight > 0 ? windowHeight : 1);
    // Flip y, then shift by the window height: with height 600, y = 10 becomes 590 from the
    // bottom, which is 10 pixels below the top.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-windowHeight), 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void endOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The viewport and the perspective come from the current window size, not from the popped
    // matrix.
    glViewport(0, 0, windowWidth, windowHeight);
    loadWindowPerspective(windowWidth, windowHeight);
}

void loadWindowPerspective(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(70.0, aspectRatio(width, height), 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

int drawText(float x, float y, void* font, const char* text)
{
    glRasterPos2f(x, y);
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
    return 0;
}

void lightsOn()
{
    glEnable(GL_LIGHTING);
    sceneManager->enableLights();
}

void lightsOff()
{
    glDisable(GL_LIGHTING);
    sceneManager->disableLights();
}

double aspectRatio(int width, int height)
{
    // 800 x 600 gives 1.333; 800 x 0 gives 800.
    return static_cast<double>(width) / (height > 0 ? height : 1);
}
