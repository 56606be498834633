/*
 * Builds a whole PNG in memory with no compression library: the signature, an IHDR chunk, one IDAT
 * chunk holding a zlib stream of stored deflate blocks, and an empty IEND chunk. Every chunk goes
 * through chunk(), which writes the length, the type, the data and a CRC over type and data, taken
 * from a table built on first use. The rows are flipped as they are copied, so the bottom-first
 * input comes out top row first.
 */
#include "output/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

const std::array<std::uint32_t, 256>& crcTable()
{
    // Built once, on the first call, by a static initialiser; each entry is its byte index run
    // through eight shift-and-xor steps.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as the chunk fields need: 0x01020304 appends 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC starts after the length, so it covers only the type and the data.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < out.size(); ++i)
        crc = crcTable()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    put32(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> encodePngStored(int width, int height, const unsigned char* rgb)
{
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);

    // The scanlines, each after a filter byte of 0, top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    // y runs from the last input row down to row 0, which flips the image; a width of 3 gives rows
    // of 9 bytes plus their filter byte.
    for (int y = height - 1; y >= 0; --y) {
        raw.push_back(0);
        const unsigned char* row = rgb + static_cast<std::size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // zlib: a header, stored blocks of at most 65535 bytes, the Adler-32 of the data.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    // A do-while, so an empty image (height 0) still gets one final block of length 0 and the
    // stream stays complete.
    do {
        // For example, 200000 bytes give blocks of 65535, 65535, 65535 and 3395, and only the last
        // is marked final.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and then its complement, each low byte first, unlike the chunk fields.
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Both sums are reduced after every byte, so neither can overflow 32 bits, however long the
    // data.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}
