#pragma once
// The toolchain's header, then the declarations the compatibility layer adds to it.
#include_next <GL/gl.h>
#include "webcompat/Additions.h"
