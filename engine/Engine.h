#pragma once
#include "engine/RenderWindow.h"

// The application: its window, the GL report, the callbacks, the scene manager, the help text,
// the camera and the initial GL state. All of its state lives in the engine-wide variables.
class Engine : public RenderWindow {
public:
    // Creates the engine on the first call; later calls return it unchanged.
    static Engine* instance(int* argc, char** argv);
    // The same engine in a plain window of the given size and title, without the start-up
    // question, for the lab, benchmarks and timing tools. Whichever of the two is called first
    // creates the engine.
    static Engine* instanceInWindow(int* argc, char** argv, int width, int height,
                                    const char* title = "Tytul");

    // Scene statistics, the multitexture probe, then the main loop; does not return.
    void run();
    void reportGLInfo();
    [[noreturn]] void enterMainLoop();

protected:
    // An engine over a GL context that exists already, without window set-up or start-up: for
    // tests that draw in a window of their own and only need an engine to exist.
    Engine() = default;

private:
    Engine(int* argc, char** argv);
    Engine(int* argc, char** argv, int width, int height, const char* title);
    // Everything after the window set-up.
    void start();
};
