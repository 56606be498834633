/*
 * Puts byte pixels into a 2D texture set up to be drawn one texel per pixel, and draws the bound
 * texture over a rectangle with texture coordinates running 0 to 1 from corner to corner.
 */
#include "lab/gl/PixelTexture.h"

void uploadPixelTexture(GLuint texture, GLint internalFormat, int width, int height, GLenum format,
                        const void* pixels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // With the default alignment of 4, a 13-byte row of a GL_ALPHA texture 13 wide would be read
    // as 16 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The default minification filter uses mipmaps, which a single-level texture lacks, so it
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
}

void drawTexturedRect(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f); glVertex2f(x0, y0);
        glTexCoord2f(1.0f, 0.0f); glVertex2f(x1, y0);
        glTexCoord2f(1.0f, 1.0f); glVertex2f(x1, y1);
        glTexCoord2f(0.0f, 1.0f); glVertex2f(x0, y1);
    glEnd();
}
