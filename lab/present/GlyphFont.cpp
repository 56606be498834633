/*
 * Reads and writes the binary glyph font. The file holds the magic, then a 16-bit count of sizes.
 * Each size then has five 16-bit header fields, a seven-field record per character and an atlas of
 * one byte per pixel. read() walks these with the Fields cursor, checks each value as it arrives
 * and stops at the first problem, naming the size and glyph. It fills `out` only when the whole
 * file is valid. write() emits the same fields in the same order without checking them.
 */
#include "lab/present/GlyphFont.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace glyphfont {

namespace {

// Little-endian fields from the front of the bytes; once one runs past the end, `short` is set and
// every later read gives 0.
class Fields {
public:
    explicit Fields(const std::string& bytes) : bytes(bytes) {}

    unsigned u16()
    {
        // Two bytes must remain; otherwise the cursor stays put and the read is marked as past the
        // end.
        if (at + 2 > bytes.size()) {
            ended = true;
            return 0;
        }
        // Low byte first: bytes 0x34 0x12 give 0x1234.
        const unsigned v = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
        at += 2;
        return v;
    }
    int i16()
    {
        const unsigned v = u16();
        // Two's complement: 0xFFFF gives -1 and 0x8000 gives -32768.
        return v >= 0x8000u ? static_cast<int>(v) - 0x10000 : static_cast<int>(v);
    }
    // `count` bytes, or false when fewer are left.
    bool take(std::size_t count, std::vector<unsigned char>& out)
    {
        // Comparing with size - at cannot overflow, as at + count could; at never passes the size.
        if (ended || count > bytes.size() - at) {
            ended = true;
            return false;
        }
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        return true;
    }
    bool skipMagic()
    {
        // A file shorter than the magic fails before any comparison of bytes.
        if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
            return false;
        at = sizeof magic;
        return true;
    }
    bool past() const { return ended; }
    bool atEnd() const { return at == bytes.size(); }
    std::size_t offset() const { return at; }

private:
    const std::string& bytes;
    std::size_t at = 0;
    bool ended = false;
};

void putU16(std::string& out, int v)
{
    // The cast wraps negative values: -1 is written as 0xFFFF, which i16() reads back as -1.
    const auto u = static_cast<std::uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}

std::string characterName(int c)
{
    // Printable characters other than space and the quote are shown quoted; all others are shown
    // by number, so the quote never nests.
    if (c > 32 && c < 127 && c != '\'')
        return std::string("'") + static_cast<char>(c) + "'";
    return "character " + std::to_string(c);
}

// What is wrong with one glyph of a size, or "".
std::string glyphProblem(const Glyph& g, const Size& s)
{
    // Four ems at this size: a 16 px size allows up to 64.
    const int limit = 4 * s.pixels;
    if (g.advance < 0 || g.advance > limit)
        return "advance " + std::to_string(g.advance) + " outside 0 .. " + std::to_string(limit);
    if (g.width < 0 || g.height < 0 || g.width > limit || g.height > limit)
        return "box " + std::to_string(g.width) + " x " + std::to_string(g.height) + " larger than 4 ems";
    // An empty box (0 x 0, as for a space) is allowed, but zero in only one dimension is not.
    if ((g.width == 0) != (g.height == 0))
        return "box " + std::to_string(g.width) + " x " + std::to_string(g.height) + " has no area";
    // x and y are read unsigned, so only the far edges need checking.
    if (g.x + g.width > s.atlasWidth)
        return "its box runs past the atlas's right edge";
    if (g.y + g.height > s.atlasHeight)
        return "its box runs past the atlas's bottom edge";
    if (std::abs(g.left) > limit || std::abs(g.top) > limit)
        return "its box lies more than 4 ems from the pen";
    return "";
}

}  // namespace

int Size::width(const std::string& latin1) const
{
    // Characters for which glyph() gives no glyph add nothing to the width.
    int w = 0;
    for (char ch : latin1)
        if (const Glyph* g = glyph(static_cast<unsigned char>(ch)))
            w += g->advance;
    return w;
}

int Font::sizeAtMost(double pixels) const
{
    // -1 tells the caller that there is no size at all.
    if (sizes.empty())
        return -1;
    // read() keeps sizes strictly ascending, so the last match is the largest that fits; when none
    // fits, index 0 (the smallest) is chosen.
    int chosen = 0;
    // a hair of slack: 16 x 1.25 x 0.8 is 16, not 15.999
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].pixels <= pixels + 1e-9)
            chosen = static_cast<int>(i);
    return chosen;
}

bool read(const std::string& bytes, Font& out, std::string& error)
{
    Fields f(bytes);
    if (!f.skipMagic()) {
        error = "not a glyph file (it does not start with PGLYPHS1)";
        return false;
    }
    const unsigned count = f.u16();
    // The count is checked before anything is allocated from it.
    if (f.past() || count < 1 || count > static_cast<unsigned>(maxSizes)) {
        error = f.past() ? "ends before its count of sizes"
                         : "holds " + std::to_string(count) + " sizes, not 1 .. " + std::to_string(maxSizes);
        return false;
    }
    Font font;
    font.sizes.resize(count);
    // Starting at 0, the first size is bounded only by minPixels; each later size must be strictly
    // larger than the one before it.
    int previous = 0;
    for (unsigned i = 0; i < count; ++i) {
        Size& s = font.sizes[i];
        const std::string where = "size " + std::to_string(i + 1);
        s.pixels = static_cast<int>(f.u16());
        s.ascent = static_cast<int>(f.u16());
        s.descent = static_cast<int>(f.u16());
        s.atlasWidth = static_cast<int>(f.u16());
        s.atlasHeight = static_cast<int>(f.u16());
        if (f.past()) {
            error = where + ": the file ends in its header";
            return false;
        }
        if (s.pixels < minPixels || s.pixels > maxPixels || s.pixels <= previous) {
            error = where + ": " + std::to_string(s.pixels) + " px, not " +
                    std::to_string(std::max(minPixels, previous + 1)) + " .. " + std::to_string(maxPixels);
            return false;
        }
        previous = s.pixels;
        const std::string named = where + " (" + std::to_string(s.pixels) + " px)";
        // Ascent and descent are read unsigned, so only their upper bound needs checking.
        if (s.ascent > 2 * s.pixels || s.descent > 2 * s.pixels) {
            error = named + ": ascent " + std::to_string(s.ascent) + " or descent " + std::to_string(s.descent) +
                    " more than 2 ems";
            return false;
        }
        if (s.atlasWidth < 1 || s.atlasHeight < 1 || s.atlasWidth > maxAtlasSide || s.atlasHeight > maxAtlasSide) {
            error = named + ": atlas " + std::to_string(s.atlasWidth) + " x " + std::to_string(s.atlasHeight) +
                    ", each side not 1 .. " + std::to_string(maxAtlasSide);
            return false;
        }
        // Record c belongs to character firstCharacter + c.
        for (int c = 0; c < characterCount; ++c) {
            Glyph& g = s.glyphs[static_cast<std::size_t>(c)];
            g.advance = f.i16();
            g.x = static_cast<int>(f.u16());
            g.y = static_cast<int>(f.u16());
            g.width = static_cast<int>(f.u16());
            g.height = static_cast<int>(f.u16());
            g.left = f.i16();
            g.top = f.i16();
            if (f.past()) {
                error = named + ": the file ends in its glyphs";
                return false;
            }
            const std::string problem = glyphProblem(g, s);
            if (!problem.empty()) {
                error = named;
                error += ", glyph " + characterName(firstCharacter + c) + ": " + problem;
                return false;
            }
        }
        // One byte per atlas pixel: 256 x 128 takes 32768 bytes. The product is computed in size_t
        // so that it cannot overflow int.
        if (!f.take(static_cast<std::size_t>(s.atlasWidth) * static_cast<std::size_t>(s.atlasHeight), s.atlas)) {
            error = named + ": the file ends in its atlas of " + std::to_string(s.atlasWidth) + " x " +
                    std::to_string(s.atlasHeight) + " bytes";
            return false;
        }
    }
    // Trailing bytes are rejected instead of ignored.
    if (!f.atEnd()) {
        error = std::to_string(bytes.size() - f.offset()) + " bytes after the last size";
        return false;
    }
    // `out` is replaced only here, so a failed read leaves the caller's font as it was.
    out = std::move(font);
    return true;
}

std::string write(const Font& font)
{
    std::string out(magic, sizeof magic);
    putU16(out, static_cast<int>(font.sizes.size()));
    for (const Size& s : font.sizes) {
        // The order here must match the order of the reads in read().
        for (int v : {s.pixels, s.ascent, s.descent, s.atlasWidth, s.atlasHeight})
            putU16(out, v);
        for (const Glyph& g : s.glyphs)
            for (int v : {g.advance, g.x, g.y, g.width, g.height, g.left, g.top})
                putU16(out, v);
        out.append(s.atlas.begin(), s.atlas.end());
    }
    return out;
}

}  // namespace glyphfont
