#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The 40-byte info header of a Windows BMP file, field by field as stored (little-endian).
struct BmpInfoHeader {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;      // negative: rows stored top to bottom
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;  // bytes of pixel data; 0 lets the reader work it out
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};

// Decodes a whole 24-bit uncompressed BMP file held in memory. On success returns width x height
// x 3 bytes in R, G, B order, rows bottom to top without row padding, and leaves the info header
// with a positive height and the pixel-data size the file holds. On failure returns null and
// says why in `error`. Needs no GL context.
std::unique_ptr<unsigned char[]> decodeBmp(const unsigned char* data, size_t size,
                                           BmpInfoHeader& header, std::string& error);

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
