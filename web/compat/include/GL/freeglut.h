#pragma once
// The toolchain has the standard GLUT header only; the few extensions the programs use are
// declared beside the compatibility layer's other additions.
#include <GL/freeglut_std.h>
