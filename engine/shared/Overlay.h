#pragma once

// 2D drawing over the scene. Between beginOverlay and endOverlay one unit is one window pixel,
// with the origin at the top-left corner and y growing downwards, as GLUT's mouse coordinates.
void beginOverlay();
// Pops the overlay projection and restores the perspective of the whole window.
void endOverlay();
// Draws text with a GLUT bitmap font; (x, y) is the left end of the baseline. Returns 0.
int drawText(float x, float y, void* font, const char* text);

// GL_LIGHTING together with the scene's lights.
void lightsOn();
void lightsOff();

// The scene's 70-degree perspective for a window of this size, with an identity modelview.
void loadWindowPerspective(int width, int height);

// width / height for the perspective; a collapsed window (height 0) counts as 1 pixel high.
double aspectRatio(int width, int height);
