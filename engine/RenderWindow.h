#pragma once
#include <GL/freeglut_std.h>

// The buffers every engine window asks for: double-buffered RGBA with alpha, depth, stencil (the
// shadow pass) and accumulation (the motion blur). The GL tests open their window with these too.
constexpr unsigned int windowBuffers =
    GLUT_RGBA | GLUT_DOUBLE | GLUT_ACCUM | GLUT_ALPHA | GLUT_DEPTH | GLUT_STENCIL;
// The engine's display mode: those buffers, multisampled where the display can.
constexpr unsigned int windowDisplayMode = windowBuffers | GLUT_MULTISAMPLE;

// Opens the engine's window: asks whether to run full screen, initialises GLUT with the command
// line and either enters game mode or opens a 600 x 600 window.
class RenderWindow {
public:
    RenderWindow(int* argc, char** argv);
    // A plain window of the given size and title, opened without asking: for the lab, benchmarks
    // and timing tools that must not wait for an answer.
    RenderWindow(int* argc, char** argv, int width, int height, const char* title = "Tytul");

protected:
    // No window set-up: the caller has a GL context already.
    RenderWindow() = default;
};
