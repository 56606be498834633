#include "engine/platform/ProgramEnd.h"

#include "webcompat/Loop.h"

#include <emscripten/emscripten.h>

namespace platform {

void endProgram(int status)
{
    webcompat_stop();
    EM_ASM({
        if (typeof window !== 'undefined' && window.pendulumExit)
            window.pendulumExit($0);
    }, status);
}

}  // namespace platform
