// Renders the room with the platform as the demo lights it and writes the frame as a binary PPM,
// so the scene can be looked at without running the demo:
//     room_snapshot <out.ppm> [start|corner|door] [size]
// Run from the project root (the data files are read from dat/), under an X server.
#include "engine/shared/EngineState.h"
#include "objects/BackWall.h"
#include "objects/Ground.h"
#include "objects/LeftWall.h"
#include "objects/Platform.h"
#include "objects/RightWall.h"
#include "objects/Universe.h"
#include "overlay/HelpOverlay.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.ppm> [start|corner|door] [size]\n", argv[0]);
        return 2;
    }
    const char* view = argc > 2 ? argv[2] : "start";
    const int size = argc > 3 ? std::atoi(argv[3]) : 600;

    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(size, size);
    glutCreateWindow("room");
    glutHideWindow();
    glutDisplayFunc([] {});
    glutMainLoopEvent();

    // The engine's initial state: blending, depth, smooth shading, lighting with colour material.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    const GLfloat white[] = {1, 1, 1, 1}, shininess = 2.0f;
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);

    helpOverlay = HelpOverlay::create();
    SceneObject* objects[] = {new BackWall, new LeftWall, new RightWall, new Ground, new Universe, new Platform};

    glViewport(0, 0, size, size);
    glClearColor(0.2f, 0.2f, 0.2f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(70.0, 1.0, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (std::strcmp(view, "corner") == 0)
        gluLookAt(20, 10, 24, -2, 0, -6, 0, 1, 0);
    else if (std::strcmp(view, "door") == 0)
        gluLookAt(-10, 4, 6, 26, 3, -6, 0, 1, 0);
    else
        gluLookAt(0, 0, 22, 0, 0, 0, 0, 1, 0);

    // The scene's one light: directional, from above the front right, sent in world coordinates.
    const GLfloat lightPosition[] = {50, 55, 50, 0}, lightColour[] = {0.8f, 0.8f, 0.8f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightColour);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightColour);
    glEnable(GL_LIGHT0);

    for (SceneObject* object : objects) {
        glPushMatrix();
            object->draw();
        glPopMatrix();
    }
    glFinish();

    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", size, size);
    // PPM rows go top to bottom, GL's bottom to top.
    for (int y = size - 1; y >= 0; --y)
        std::fwrite(&rgb[static_cast<size_t>(y) * size * 3], 1, static_cast<size_t>(size) * 3, out);
    std::fclose(out);
    return 0;
}
