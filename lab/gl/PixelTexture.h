#pragma once
#include <GL/gl.h>

// Uploads pixels into `texture` for drawing texel for pixel: tightly packed rows, nearest texels,
// clamped at the edges. Leaves the texture bound.
void uploadPixelTexture(GLuint texture, GLint internalFormat, int width, int height, GLenum format,
                        const void* pixels);
