/*
 * Opens the engine's GLUT window: checks for a display, initialises GLUT with the command line and
 * the display mode shared by all engine windows, then enters game mode or creates a window; only
 * the first constructor asks which.
 */
#include "engine/RenderWindow.h"

#include "engine/GameMode.h"
#include "engine/platform/QuestionBox.h"
#include "engine/platform/XConnection.h"

#include <GL/freeglut.h>
#include <iostream>

RenderWindow::RenderWindow(int* argc, char** argv)
{
    // Without a display there is nothing to ask the question on nor to draw into.
    platform::requireDisplay(*argc, argv);
    // Asked before glutInit, so the answer decides what GLUT creates.
    const bool fullScreen = platform::askYesNo("Vantor", "run full screen mode ?");

    std::cout << "Initializing Engine" << std::endl;
    std::cout << "   Lib version : " << "0.1b" << std::endl;

    glutInit(argc, argv);
    glutInitDisplayMode(windowDisplayMode);
    if (fullScreen) {
        // Game mode, or a full-screen window standing in for it.
        enterGameMode();
    } else {
        glutInitWindowSize(600, 600);
        glutCreateWindow("Tytul");
    }
}

RenderWindow::RenderWindow(int* argc, char** argv, int width, int height, const char* title)
{
    platform::requireDisplay(*argc, argv);
    glutInit(argc, argv);
    glutInitDisplayMode(windowDisplayMode);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
}
