#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Windows BMP files in memory or on disk, decoded to plain RGB bytes. Needs no GL context, so
// the fuzzer and the tests use it without one.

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

// Reads the whole file at `path` and decodes it as above. On failure returns null and says why
// in `error` ("cannot be opened", "cannot be read", or the decoder's reason).
std::unique_ptr<unsigned char[]> readBmpFile(const char* path, BmpInfoHeader& header,
                                             std::string& error);
