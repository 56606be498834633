/*
 * Looks up GL functions by name through GLX; a null name gives null without reaching GLX.
 */
#include "engine/platform/GLExtensions.h"

#include <GL/glx.h>

namespace platform {

GLProc getGLProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    return reinterpret_cast<GLProc>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace platform
