#pragma once

// Opens the engine's window: asks whether to run full screen, initialises GLUT with the command
// line and either enters game mode or opens a 600 x 600 window.
class RenderWindow {
public:
    RenderWindow(int* argc, char** argv);
    // A plain window of the given size, opened without asking: for benchmarks and timing tools
    // that must not wait for an answer.
    RenderWindow(int* argc, char** argv, int width, int height);

protected:
    // No window set-up: the caller has a GL context already.
    RenderWindow() = default;
};
