#pragma once

// Opens the engine's window: asks whether to run full screen, initialises GLUT with the command
// line and either enters game mode or opens a 600 x 600 window.
class RenderWindow {
public:
    RenderWindow(int* argc, char** argv);
    // A plain window of the given size and title, opened without asking: for the lab, benchmarks
    // and timing tools that must not wait for an answer.
    RenderWindow(int* argc, char** argv, int width, int height, const char* title = "Tytul");
};
