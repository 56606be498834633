#include "lab/gl/LabText.h"

#include "engine/shared/Overlay.h"
#include "lab/gl/GlyphAtlas.h"
#include "lab/present/TableNumbers.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace labtext {

void* const large = GLUT_BITMAP_HELVETICA_18;
void* const small = GLUT_BITMAP_HELVETICA_12;

namespace {
GlyphAtlas largeGlyphs(GLUT_BITMAP_HELVETICA_18);
GlyphAtlas smallGlyphs(GLUT_BITMAP_HELVETICA_12);
int batches = 0;  // TextBatch objects alive
}  // namespace

TextBatch::TextBatch()
{
    ++batches;
}

TextBatch::~TextBatch()
{
    if (--batches > 0)
        return;
    largeGlyphs.flush();
    smallGlyphs.flush();
}

void prepare()
{
    largeGlyphs.build();
    smallGlyphs.build();
}

std::string latin1(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += code < 0x100 ? static_cast<char>(code) : '?';
            i += 2;
        } else {
            // three- and four-byte sequences lie beyond the font
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

int width(void* font, const std::string& utf8)
{
    const std::string text = latin1(utf8);
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void draw(float x, float y, void* font, const std::string& utf8)
{
    GlyphAtlas* atlas = font == large ? &largeGlyphs : (font == small ? &smallGlyphs : nullptr);
    if (atlas && atlas->usable()) {
        if (batches > 0) {
            GLdouble current[4];  // the browser build's layer answers through this query
            glGetDoublev(GL_CURRENT_COLOR, current);
            const float colour[4] = {static_cast<float>(current[0]), static_cast<float>(current[1]),
                                     static_cast<float>(current[2]), static_cast<float>(current[3])};
            atlas->queue(x, y, latin1(utf8), colour);
        } else {
            atlas->draw(x, y, latin1(utf8));
        }
    } else
        drawText(x, y, font, latin1(utf8).c_str());
}

void drawRight(float x, float y, void* font, const std::string& utf8)
{
    draw(x - static_cast<float>(width(font, utf8)), y, font, utf8);
}

std::string fixed(double value, int decimals)
{
    return tablenumbers::fixed(value, decimals);
}

}  // namespace labtext
