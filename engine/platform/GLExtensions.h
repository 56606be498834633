#pragma once

namespace platform {

using GLProc = void (*)();

// Resolves an OpenGL entry point by name through GLX. Needs no current context; a null
// result means the library does not know the name. A non-null result for an extension
// function is only safe to call when the current context advertises that extension.
GLProc getGLProcAddress(const char* name);

}  // namespace platform
