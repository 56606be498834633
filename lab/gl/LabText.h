#pragma once
#include <string>

// Text in the lab's panels: GLUT's bitmap fonts, which hold the ISO 8859-1 characters. Texts are
// written in UTF-8 in the source (degree sign, times sign, superscript two) and converted here;
// characters outside that set show as '?'.
namespace labtext {

extern void* const large;  // GLUT's 18-point Helvetica: everything meant to be read
extern void* const small;  // 12-point Helvetica: panel titles in the title strip

constexpr float lineHeight = 22.0f;  // baseline to baseline for the large font

// Makes the glyph textures of both fonts for the current window (see GlyphAtlas); until then,
// and in any other window, text is drawn with GLUT's bitmap calls.
void prepare();

std::string latin1(const std::string& utf8);
// Width in pixels of the text in the font.
int width(void* font, const std::string& utf8);
// Draws at the baseline's left end (x, y), in the current colour.
void draw(float x, float y, void* font, const std::string& utf8);
// Right-aligned: the text ends at x.
void drawRight(float x, float y, void* font, const std::string& utf8);

// While one lives, text drawn with `draw` waits and is drawn at its end, all of it in one batch
// per font: a software GL sets up each separate text draw at some cost, and a panel shows a hundred
// lines. Only for text that nothing drawn later in the batch's life overlaps.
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
