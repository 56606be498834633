#pragma once
#include <GL/freeglut_std.h>
