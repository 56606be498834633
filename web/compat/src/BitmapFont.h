#pragma once
#include <array>
#include <vector>

namespace webcompat {

// One glyph of a bitmap font: its advance (also its bitmap's width) and its rows, bottom first,
// each (advance + 7) / 8 bytes with the leftmost pixel in the top bit.
struct Glyph {
    int advance;
    std::vector<unsigned char> rows;
};

struct BitmapFont {
    int height;
    float xorig, yorig;
    std::array<Glyph, 256> glyphs;
};

extern const BitmapFont helvetica18;
extern const BitmapFont helvetica12;
extern const BitmapFont fixed8x13;

// Whether the pixel (x, y) of the glyph, counted from its bottom left, is set.
bool glyphPixel(const BitmapFont& font, const Glyph& glyph, int x, int y);

}  // namespace webcompat
