/*
 * The web build looks up GL functions through Emscripten's loader and casts the result to GLProc.
 */
#include "engine/platform/GLExtensions.h"

extern "C" void* emscripten_GetProcAddress(const char* name);

namespace platform {

GLProc getGLProcAddress(const char* name)
{
    return reinterpret_cast<GLProc>(emscripten_GetProcAddress(name));
}

}  // namespace platform
