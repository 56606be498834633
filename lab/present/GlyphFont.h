#pragma once
#include <array>
#include <string>
#include <vector>

// The lab's text as baked glyphs: one typeface rendered once, at a set of pixel sizes, into an
// atlas of coverage per size (tools/glyphbake writes dat/lab-glyphs.bin from DejaVu Sans). Text is
// drawn at one of these sizes texel for pixel, never a scaled bitmap, so it is sharp at every
// size; its width is measured from the same numbers without GL.
//
// The file, every integer little-endian:
//
//   "PGLYPHS1"                      8 bytes
//   u16 sizes                       1 .. maxSizes
//   then each size, smallest first:
//     u16 pixels                    the em in pixels, minPixels .. maxPixels, larger than the last
//     u16 ascent, descent           pixels above and below the baseline, each at most 2 x pixels
//     u16 atlasWidth, atlasHeight   1 .. maxAtlasSide each
//     characterCount glyphs, for the characters firstCharacter .. 255 (ISO 8859-1) in order:
//       i16 advance                 to the next pen position, 0 .. 4 x pixels
//       u16 x, y                    the glyph's box in the atlas, from its top-left corner
//       u16 width, height           the box; 0 x 0 for a glyph without ink (a space); inside the
//                                   atlas, each side at most 4 x pixels
//       i16 left, top               the box's top-left corner from the pen on the baseline, y up,
//                                   each within 4 x pixels of it
//     atlasWidth x atlasHeight bytes of coverage (0 none, 255 full), rows from the top
//
// and nothing after the last size.
namespace glyphfont {

constexpr char magic[8] = {'P', 'G', 'L', 'Y', 'P', 'H', 'S', '1'};
constexpr int firstCharacter = 32;
constexpr int characterCount = 256 - firstCharacter;
constexpr int maxSizes = 32;
constexpr int minPixels = 4, maxPixels = 200;
constexpr int maxAtlasSide = 4096;

struct Glyph {
    int advance = 0;             // pixels to the next pen position
    int x = 0, y = 0;            // its box in the atlas, from the atlas's top-left corner
    int width = 0, height = 0;   // 0 x 0: nothing to draw
    int left = 0, top = 0;       // the box's top-left corner from the pen, y up
};

struct Size {
    int pixels = 0;                // the em
    int ascent = 0, descent = 0;   // above and below the baseline
    int atlasWidth = 0, atlasHeight = 0;
    std::array<Glyph, characterCount> glyphs{};
    std::vector<unsigned char> atlas;  // atlasWidth x atlasHeight, rows from the top

    // The glyph of an ISO 8859-1 character; characters below firstCharacter have none (null).
    const Glyph* glyph(unsigned char c) const
    {
        return c < firstCharacter ? nullptr : &glyphs[static_cast<std::size_t>(c - firstCharacter)];
    }
    // Pixels from the first pen position to the last, for ISO 8859-1 text.
    int width(const std::string& latin1) const;
};

struct Font {
    std::vector<Size> sizes;  // smallest first

    // The size to draw text wanted `pixels` high: the largest baked at or below it, or the
    // smallest when every one is larger. -1 for a font without sizes.
    int sizeAtMost(double pixels) const;
};

// The font in `bytes` (a whole file). False with `error` saying what is wrong and where ("size 3
// (19 px), glyph 'A': its box runs past the atlas's right edge") when the bytes are not such a
// file; `out` is then left as it was.
bool read(const std::string& bytes, Font& out, std::string& error);
// The bytes of a font, as `read` takes them (the baking tool writes this; tests alter it).
std::string write(const Font& font);

}  // namespace glyphfont
