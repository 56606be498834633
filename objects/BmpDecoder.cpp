/*
 * Decodes 24-bit uncompressed BMP bytes into unpadded RGB rows, bottom row first. decodeBmp checks
 * the headers, the size limits and the pixel-data bounds in that order before it reads any pixel.
 * readBmpFile loads the whole file into memory and hands it to decodeBmp. Every failure writes a
 * reason into error and returns null; once the info header is parsed, header holds the file's raw
 * values even when a later check fails.
 */
#include "objects/BmpDecoder.h"

#include <cstdio>
#include <new>
#include <vector>

namespace {

// The file header's bytes; the pixel-data offset sits at byte 10 of it and the info header starts
// right after it.
constexpr size_t fileHeaderSize = 14;
constexpr size_t infoHeaderSize = 40;
// Caps each side so the sizes below stay small: 16384 pixels x 3 bytes is 49152 bytes a row, times
// 16384 rows is 805306368 bytes.
constexpr int32_t largestSide = 16384;
// Larger than any image the decoder accepts (16384 rows of 16384 padded pixels plus headers).
constexpr long largestFile = 1L << 30;

// Little-endian: p[0] is the low byte, so the bytes 'B', 'M' read as 0x4D42.
uint16_t read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened to uint32_t before shifting, so p[3] << 24 never shifts into the sign bit
// of int.
uint32_t read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Offsets count from the start of the info header; only its first 40 bytes are read, whatever
// headerSize says.
BmpInfoHeader parseInfoHeader(const unsigned char* p)
{
    BmpInfoHeader h;
    h.headerSize = read32(p);
    h.width = static_cast<int32_t>(read32(p + 4));
    h.height = static_cast<int32_t>(read32(p + 8));
    h.planes = read16(p + 12);
    h.bitsPerPixel = read16(p + 14);
    h.compression = read32(p + 16);
    h.imageSize = read32(p + 20);
    h.xPixelsPerMetre = static_cast<int32_t>(read32(p + 24));
    h.yPixelsPerMetre = static_cast<int32_t>(read32(p + 28));
    h.coloursUsed = read32(p + 32);
    h.coloursImportant = read32(p + 36);
    return h;
}

}  // namespace

std::unique_ptr<unsigned char[]> decodeBmp(const unsigned char* data, size_t size,
                                           BmpInfoHeader& header, std::string& error)
{
    // Checked first, so every header read below, up to byte 54, stays inside data.
    if (size < fileHeaderSize + infoHeaderSize) {
        error = "file is " + std::to_string(size) + " bytes, shorter than the two headers";
        return nullptr;
    }
    if (read16(data) != 0x4D42) {
        error = "does not start with \"BM\"";
        return nullptr;
    }
    const uint32_t dataOffset = read32(data + 10);
    header = parseInfoHeader(data + fileHeaderSize);

    // Longer headers pass: only their first 40 bytes are used, and the pixels are found through
    // dataOffset.
    if (header.headerSize < infoHeaderSize) {
        error = "info header of " + std::to_string(header.headerSize) + " bytes, expected 40 or more";
        return nullptr;
    }
    if (header.bitsPerPixel != 24) {
        error = std::to_string(header.bitsPerPixel) + " bits per pixel, only 24 are read";
        return nullptr;
    }
    if (header.compression != 0) {
        error = "compressed (method " + std::to_string(header.compression) + "), only uncompressed data is read";
        return nullptr;
    }
    const bool topDown = header.height < 0;
    if (header.width <= 0 || header.width > largestSide || header.height == 0 ||
        header.height < -largestSide || header.height > largestSide) {
        error = "image size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " is outside 1 to 16384";
        return nullptr;
    }
    const size_t width = static_cast<size_t>(header.width);
    const size_t rows = static_cast<size_t>(topDown ? -header.height : header.height);
    // Each stored row is padded to a multiple of 4 bytes.
    const size_t rowBytes = width * 3;
    // Rounds up to a multiple of 4: width 5 gives rowBytes 15 and stride (15 + 3) & ~3 = 16.
    const size_t stride = (rowBytes + 3) & ~size_t{3};
    const size_t needed = stride * rows;
    // imageSize 0 means the file leaves it unstated; a stated size larger than needed is accepted.
    if (header.imageSize != 0 && header.imageSize < needed) {
        error = "image data size " + std::to_string(header.imageSize) + " is smaller than " +
                std::to_string(rows) + " rows of " + std::to_string(stride) + " bytes";
        return nullptr;
    }
    // dataOffset > size is tested before size - dataOffset, so the unsigned subtraction cannot
    // wrap.
    if (dataOffset < fileHeaderSize + infoHeaderSize || dataOffset > size ||
        size - dataOffset < needed) {
        error = "pixel data (" + std::to_string(needed) + " bytes at offset " +
                std::to_string(dataOffset) + ") does not lie inside the file of " +
                std::to_string(size) + " bytes";
        return nullptr;
    }

    // Output rows drop the padding: width 5 and 2 rows give 30 bytes against 32 in the file.
    // nothrow turns a failed allocation into an error string instead of an exception.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[rowBytes * rows]);
    if (!pixels) {
        error = "cannot allocate " + std::to_string(rowBytes * rows) + " bytes of pixel data";
        return nullptr;
    }
    // Rows go out bottom to top whatever the file's order; B, G, R becomes R, G, B.
    const unsigned char* source = data + dataOffset;
    for (size_t row = 0; row < rows; ++row) {
        // For a top-down file, output row 0 (the bottom) reads the last stored row.
        const unsigned char* in = source + (topDown ? rows - 1 - row : row) * stride;
        unsigned char* out = pixels.get() + row * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 3) {
            out[i] = in[i + 2];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[i];
        }
    }
    // Callers get a positive row count, whichever order the file used.
    header.height = static_cast<int32_t>(rows);
    if (header.imageSize == 0)
        header.imageSize = static_cast<uint32_t>(needed);
    return pixels;
}

std::unique_ptr<unsigned char[]> readBmpFile(const char* path, BmpInfoHeader& header,
                                             std::string& error)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        error = "cannot be opened";
        return nullptr;
    }

    std::vector<unsigned char> contents;
    // Stays -1 if seeking to the end fails, so the check below reports "cannot be read".
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        error = "cannot be read";
    } else if (size > largestFile) {
        error = "file of " + std::to_string(size) + " bytes is too large for a texture";
    } else {
        contents.resize(static_cast<size_t>(size));
        if (std::fread(contents.data(), 1, contents.size(), file) != contents.size())
            error = "cannot be read";
    }
    // The file is closed on every path. error must be empty on entry: any text in it here is taken
    // as failure.
    std::fclose(file);
    if (!error.empty())
        return nullptr;
    return decodeBmp(contents.data(), contents.size(), header, error);
}
