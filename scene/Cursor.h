#pragma once

// Mouse cursor shapes, GLUT's numbering.
enum CursorShape {
    cursorRightArrow = 0,
    cursorInfo = 2,
    cursorLeftRight = 11,
};

// Sets the window's cursor shape. Goes through a replaceable hook so that hit tests and drag
// handling run without a window.
void setCursorShape(int shape);

using CursorHook = void (*)(int shape);
// Installs a replacement (nullptr restores the GLUT one); returns the previous hook.
CursorHook setCursorHook(CursorHook hook);
