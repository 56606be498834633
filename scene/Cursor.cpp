/*
 * Sends cursor shape changes through a function pointer that starts as GLUT's call and can be
 * swapped.
 */
#include "scene/Cursor.h"

#include <GL/freeglut.h>

namespace {
void glutCursor(int shape)
{
    glutSetCursor(shape);
}
CursorHook currentHook = glutCursor;
}  // namespace

void setCursorShape(int shape)
{
    currentHook(shape);
}

CursorHook setCursorHook(CursorHook hook)
{
    CursorHook previous = currentHook;
    currentHook = hook ? hook : glutCursor;
    return previous;
}
