#pragma once
// The toolchain's header, then the declarations the compatibility layer adds to it.
#include_next <GL/glu.h>
#include "webcompat/Additions.h"
