#include "engine/GameMode.h"

#include <GL/freeglut.h>
#include <iostream>

namespace {
int fallbackWindow = 0;  // the window made full screen in place of game mode, if any
}

void enterGameMode()
{
    glutGameModeString(gameModeString);
    if (glutEnterGameMode() != 0 && glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
        return;

    std::cout << "Game mode " << gameModeString
              << " is not available on this display; using a full-screen window instead"
              << std::endl;
    fallbackWindow = glutGetWindow();
    if (fallbackWindow == 0) {
        glutInitWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        fallbackWindow = glutCreateWindow("Tytul");
    }
    glutFullScreen();
}

void leaveGameMode()
{
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE)) {
        glutLeaveGameMode();
    } else if (fallbackWindow != 0 && glutGetWindow() == fallbackWindow) {
        glutLeaveFullScreen();
        fallbackWindow = 0;
    }
}
