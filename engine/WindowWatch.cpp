#include "engine/WindowWatch.h"

#include "engine/platform/XConnection.h"

#include <cstdlib>
#include <iostream>

void endIfWindowDestroyed()
{
    if (!platform::currentWindowDestroyed())
        return;
    std::cout << "the window was closed; exiting" << std::endl;
    // Not exit(): GLUT's clean-up would destroy the window again and die on the X error.
    std::_Exit(0);
}
