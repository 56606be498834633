/*
 * In the web build, ending the program is passed to the page's loop layer.
 */
#include "engine/platform/ProgramEnd.h"

#include "webcompat/Loop.h"

namespace platform {

void endProgram(int status)
{
    webcompat_end(status);
}

}  // namespace platform
