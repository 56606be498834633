/*
 * Desktop program end: exits the process, so the standard exit handlers run.
 */
#include "engine/platform/ProgramEnd.h"

#include <cstdlib>

namespace platform {

void endProgram(int status)
{
    std::exit(status);
}

}  // namespace platform
