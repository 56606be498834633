/*
 * Loads a BMP through the decoder, keeps its pixels, and builds a GL texture named name from them.
 * load drops any earlier image and texture object, readBmp fills pixels and format, then upload
 * creates the texture. The destructor frees both the pixels and the texture object.
 */
#include "objects/Texture.h"

#include <GL/glu.h>

#include <cstdio>

Texture::Texture() = default;

Texture::~Texture()
{
    release();
    // Name 0 means no texture object was ever created.
    if (name != 0)
        glDeleteTextures(1, &name);
}

bool Texture::load(const char* path)
{
    std::printf("Loading texture %s ...", path);
    // Only a texture that loaded before has an old image and texture object to drop.
    if (loaded) {
        release();
        // The previous image's texture object goes with it, so a failed reload draws untextured.
        if (name != 0)
            glDeleteTextures(1, &name);
        name = 0;
    }

    BmpInfoHeader header;
    pixels = readBmp(path, header);
    if (!pixels) {
        std::printf("failed !\n");
        std::fflush(stdout);
        return false;
    }
    width = header.width;
    height = header.height;
    // The power-of-two test only changes the printout; other sizes still upload.
    std::printf(isPowerOfTwo(width) && isPowerOfTwo(height) ? "OK " : "not poewer of 2 ");
    std::printf("done. Image size (%d x %d)\n", width, height);
    std::fflush(stdout);

    // upload needs pixels, width, height and format set, so it runs last.
    upload();
    loaded = true;
    return true;
}

unsigned char* Texture::readBmp(const char* path, BmpInfoHeader& header)
{
    std::string error;
    std::unique_ptr<unsigned char[]> decoded = readBmpFile(path, header, error);
    if (!decoded) {
        // The progress line on standard output ends in "failed !"; the reason goes beside it.
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return nullptr;
    }
    format = GL_RGB;
    // Ownership passes to pixels; release frees it with delete[], which matches the array
    // allocation.
    return decoded.release();
}

void Texture::upload()
{
    // Each upload creates a new name; load deletes the old one first only when loaded is set.
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);

    // Rows are tightly packed, three bytes a pixel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), width, height, format,
                      GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
}

void Texture::release()
{
    // With no pixels, loaded and format are left as they are.
    if (!pixels)
        return;
    delete[] pixels;
    pixels = nullptr;
    loaded = false;
    format = 0;
}

bool Texture::isPowerOfTwo(int n)
{
    // Zero is rejected first: its low bit is always 0, so the loop below would never end.
    if (n == 0)
        return false;
    // Strips trailing zero bits: 8 goes to 4, 2, 1 and is true; 12 goes to 6, 3 and is false.
    while ((n & 1) == 0)
        n >>= 1;
    return n == 1;
}
