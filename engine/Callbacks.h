#pragma once
// The eight GLUT callbacks, each declared beside its own source file, and their registration.
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Reshape.h"
#include "engine/TickPacing.h"

// display, idle, reshape, special keys, keyboard, mouse, motion, passive motion
void registerCallbacks();
