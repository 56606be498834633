/*
 * Finds GL_ARB_multitexture in the driver's blank-separated extension list and, when it is there,
 * fills the engine-wide texture-unit count and multitexture entry points. countExtension walks the
 * list token by token; probeMultitexture resolves each function through the platform's GL lookup.
 */
#include "engine/ExtensionProbe.h"

#include "engine/platform/GLExtensions.h"
#include "engine/shared/EngineState.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstring>
#include <iostream>

int countExtension(const char* extensions, const char* name)
{
    const size_t nameLength = std::strlen(name);
    int matches = 0;
    const char* p = extensions;
    while (*p) {
        // A token runs to the next blank or the string's end: in "GL_A GL_AB" with name "GL_A",
        // the first token has length 4 and matches, the second has length 5 and does not.
        const size_t length = std::strcspn(p, " ");
        if (length == nameLength && std::strncmp(p, name, length) == 0)
            ++matches;
        p += length;
        if (*p == ' ')
            ++p;
    }
    return matches;
}

namespace {

template <typename Function>
void resolve(Function& entry, const char* name)
{
    entry = reinterpret_cast<Function>(platform::getGLProcAddress(name));
}

}  // namespace

void probeMultitexture(const char* extensions)
{
    const int matches = countExtension(extensions, "GL_ARB_multitexture");
    for (int i = 0; i < matches; ++i)
        std::cout << "ARB_multitexture_supported" << std::endl;
    // Without the extension no entry point is assigned, so each keeps the value it had before.
    if (matches == 0)
        return;

    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &maxTextureUnits);
    resolve(multitexture.glMultiTexCoord1fARB, "glMultiTexCoord1fARB");
    resolve(multitexture.glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
    resolve(multitexture.glMultiTexCoord3fARB, "glMultiTexCoord3fARB");
    resolve(multitexture.glMultiTexCoord4fARB, "glMultiTexCoord4fARB");
    resolve(multitexture.glActiveTextureARB, "glActiveTextureARB");
    resolve(multitexture.glClientActiveTextureARB, "glClientActiveTextureARB");
}
