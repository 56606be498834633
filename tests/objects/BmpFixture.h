#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Builds small BMP files byte by byte, so each test shows exactly what the file holds.
namespace bmpfixture {

struct Spec {
    int32_t width = 4;
    int32_t height = 2;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    // Written into the header as is; -1 means the padded size of the rows.
    int64_t imageSize = -1;
    uint32_t dataOffset = 54;
    bool padRows = true;
};

inline void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline int rowStride(int width, bool padded)
{
    return padded ? (width * 3 + 3) / 4 * 4 : width * 3;
}

// The stored pixel (x, row) in B, G, R order; row 0 is the first row in the file.
inline uint8_t storedByte(int x, int row, int channel)
{
    return static_cast<uint8_t>(16 * row + 3 * x + channel + 1);
}

// Headers, then the rows as storedByte gives them (padding bytes are 0xEE, so they show if they
// leak into the image).
inline std::vector<uint8_t> make(const Spec& s)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    const int stride = rowStride(s.width, s.padRows);
    const uint32_t dataSize = static_cast<uint32_t>(stride * rows);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, s.dataOffset + dataSize);
    put32(out, 0);
    put32(out, s.dataOffset);
    put32(out, s.infoSize);
    put32(out, static_cast<uint32_t>(s.width));
    put32(out, static_cast<uint32_t>(s.height));
    put16(out, 1);
    put16(out, s.bits);
    put32(out, s.compression);
    put32(out, s.imageSize < 0 ? dataSize : static_cast<uint32_t>(s.imageSize));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    out.resize(s.dataOffset, 0);
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.push_back(storedByte(x, row, c));
        for (int pad = s.width * 3; pad < stride; ++pad)
            out.push_back(0xEE);
    }
    return out;
}

inline std::string write(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace bmpfixture
