#pragma once
#include <GL/gl.h>

// Uploads pixels into `texture` for drawing texel for pixel: tightly packed rows, nearest texels,
// clamped at the edges. Leaves the texture bound.
void uploadPixelTexture(GLuint texture, GLint internalFormat, int width, int height, GLenum format,
                        const void* pixels);

// The bound texture over the rectangle from (x0, y0) to (x1, y1), its first texel at (x0, y0),
// in the current colour.
void drawTexturedRect(float x0, float y0, float x1, float y1);
