/*
 * Provides colour arithmetic on Rgb values and an Image of width × height pixels. It serialises
 * the image as an uncompressed 24-bit BMP, clamping each channel from 0..1 to a byte, and writes
 * byte or text buffers to files.
 */
#include "tools/datagen/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Rgb operator*(Rgb a, double s)
{
    return {a.r * s, a.g * s, a.b * s};
}

// Linear blend with no clamp on t: t = 0 gives a, t = 1 gives b, and t = 0.25 gives 0.75a + 0.25b.
Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return a * (1.0 - t) + b * t;
}

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height)
{
}

void Image::flipVertically()
{
    // Swaps rows pairwise up to height / 2; with an odd height the middle row stays where it is.
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            std::swap(at(x, y), at(x, height - 1 - y));
}

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Low byte first, since BMP fields are little-endian.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

uint8_t channel(double v)
{
    // Out-of-range values saturate at 0 or 255; 0.5 becomes lround(127.5) = 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

std::vector<uint8_t> Image::bmp() const
{
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * static_cast<uint32_t>(height);
    // A 14-byte file header plus a 40-byte info header, with no palette.
    const uint32_t offset = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(offset + dataSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + dataSize);
    put32(out, 0);
    put32(out, offset);
    // Info header: 24 bits, uncompressed, 2835 pixels a metre (72 dpi).
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    // A positive height declares bottom-up rows, which is why the pixel loop starts at height - 1.
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    // Compression 0 means uncompressed; the two zeros at the end are the palette counts.
    put32(out, 0);
    put32(out, dataSize);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Pixels bottom row first, B, G, R.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& p = at(x, y);
            out.push_back(channel(p.b));
            out.push_back(channel(p.g));
            out.push_back(channel(p.r));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // False if the file could not be opened or the write failed.
    return static_cast<bool>(file);
}

bool writeFile(const std::string& path, const std::string& text)
{
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}
