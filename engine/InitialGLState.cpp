/*
 * Sets the fixed GL state the engine draws with: blended smooth lines, depth testing, a black
 * clear colour, smooth shading, a white specular material, lighting, colour material and
 * normalised normals, then arms the first tick deadline.
 */
#include "engine/InitialGLState.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"

#include <GL/freeglut.h>

void applyInitialGLState()
{
    // smooth, alpha-blended lines
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);

    glClearDepth(1.0);
    // LEQUAL lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);

    // a faint white highlight on every lit surface
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat shininess[] = {2.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_SHININESS, shininess);

    lightsOn();
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glEnable(GL_NORMALIZE);

    // onIdle ticks once the elapsed time exceeds this value: with a 30 ms period, a call at 1000
    // ms gives the first tick after 1030 ms.
    nextFrameTime = glutGet(GLUT_ELAPSED_TIME) + framePeriodMs;
}
