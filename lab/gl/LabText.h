#pragma once
#include "lab/present/TextStyle.h"

#include <string>

// Text in the lab's panels, from the baked glyphs of dat/lab-glyphs.bin (see GlyphFont): a face is
// one of their sizes, which a TextStyle picks for the window. Texts are written in UTF-8 in the
// source and drawn as ISO 8859-1 (see Latin1.h).
namespace labtext {

// The glyphs, read from the data folder at the first call. A file that is missing or is not a
// glyph file throws std::runtime_error with "dat/lab-glyphs.bin: what is wrong".
const glyphfont::Font& font();
// Reads the glyphs now: "" when they are read, else the message that font() would throw (a
// program says it and ends before opening a window).
std::string load();

// The panels' text for a window of that size (in its pixels, drawn at platform::pixelRatio() per
// pixel of layout) and the user's text size (see TextStyle).
TextStyle style(int windowWidth, int windowHeight, double textSize);

// Makes the glyph textures for the current window; until then a face's texture is made the first
// time it is drawn.
void prepare();

// Width in pixels of the text in the face.
int width(TextFace face, const std::string& utf8);
// Draws at the baseline's left end (x, y), in the current colour.
void draw(float x, float y, TextFace face, const std::string& utf8);
// Right-aligned: the text ends at x.
void drawRight(float x, float y, TextFace face, const std::string& utf8);

// While one lives, text drawn with `draw` waits and is drawn at its end, all of it in one batch
// per face: a software GL sets up each separate text draw at some cost, and a panel shows a
// hundred lines. Only for text that nothing drawn later in the batch's life overlaps.
class TextBatch {
public:
    TextBatch();
    ~TextBatch();
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;
};

// Fixed notation with `decimals` decimals, never "-0.00".
std::string fixed(double value, int decimals);

}  // namespace labtext
