/*
 * Keeps the engine's window size in step with GLUT, resets both matrices, fits viewport and
 * scissor box to the whole window, then loads the scene's perspective.
 */
#include "engine/Reshape.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"

#include <GL/gl.h>

void onReshape(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    loadWindowPerspective(width, height);
}
