#pragma once
#include "objects/BmpDecoder.h"

#include <GL/gl.h>

// One BMP image uploaded as a GL texture with linear filtering and repeat wrapping. Scene objects
// hold it by value; a texture that never loaded keeps name 0, so binding it draws untextured.
class Texture {
public:
    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Prints one progress line; returns false when the file cannot be read as a 24-bit BMP.
    bool load(const char* path);
    // Reads and decodes the file; sets format to GL_RGB and returns the pixels, or returns null.
    unsigned char* readBmp(const char* path, BmpInfoHeader& header);
    // Creates the GL texture object from pixels; it stays bound to GL_TEXTURE_2D.
    void upload();
    // Frees the pixel data; leaves the GL texture object alone.
    void release();
    static bool isPowerOfTwo(int n);

    GLuint name = 0;
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;  // owned, width x height x 3 bytes, rows bottom to top
    bool loaded = false;
    GLenum format = 0;
};
