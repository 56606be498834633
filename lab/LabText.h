#pragma once
#include <string>

// Text in the lab's panels: GLUT's bitmap fonts, which hold the ISO 8859-1 characters. Texts are
// written in UTF-8 in the source (degree sign, times sign, superscript two) and converted here;
// characters outside that set show as '?'.
namespace labtext {

extern void* const large;  // GLUT's 18-point Helvetica: everything meant to be read
extern void* const small;  // 12-point Helvetica: panel titles in the 15-pixel strip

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

// Numbers as the panels show them: "2e-4", "-1.5e-3", "0"; at most `digits` significant digits.
std::string scientific(double value, int digits = 2);
// The shortest plain form: "0.02", "10", "0.00125".
std::string plain(double value);
// Fixed notation with `decimals` decimals, never "-0.00".
std::string fixed(double value, int decimals);

}  // namespace labtext
