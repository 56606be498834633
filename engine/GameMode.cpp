#include "engine/GameMode.h"

#include <GL/freeglut.h>
#include <iostream>

namespace {
int fallbackWindow = 0;      // the window made full screen in place of game mode, if any
bool gameModeFailed = false;  // the display refused game mode once; it is not asked again
}  // namespace

void enterGameMode()
{
    if (!gameModeFailed) {
        glutGameModeString(gameModeString);
        if (glutEnterGameMode() != 0 && glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
            return;
        gameModeFailed = true;
        std::cout << "Game mode " << gameModeString
                  << " is not available on this display; using a full-screen window instead"
                  << std::endl;
    }
    fallbackWindow = glutGetWindow();
    if (fallbackWindow == 0) {
        // Opened at the normal size so that leaving full screen has that size to go back to.
        glutInitWindowSize(600, 600);
        fallbackWindow = glutCreateWindow("Tytul");
    }
    glutFullScreen();
}

void leaveGameMode()
{
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
        glutLeaveGameMode();
    else if (fallbackWindow != 0 && glutGetWindow() == fallbackWindow)
        glutLeaveFullScreen();
}

bool fullScreenWindowInstead()
{
    return gameModeFailed && fallbackWindow != 0;
}

void toggleFullScreenWindow()
{
    if (glutGetWindow() != fallbackWindow)
        return;
    if (glutGet(GLUT_FULL_SCREEN))
        glutLeaveFullScreen();
    else
        glutFullScreen();
}
