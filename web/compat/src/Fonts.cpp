// GLUT's bitmap fonts and the raster position, which the emulation lacks. The glyphs are the
// desktop library's own (see web/tools/glyph-dump.cpp), drawn as textured quads from one texture
// per font, so that text has the same pixels as on the desktop.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/BitmapFont.h"
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <cmath>
#include <map>

// The font handles GLUT's header names: only their addresses count.
extern "C" {
void* glutBitmap9By15 = nullptr;
void* glutBitmap8By13 = nullptr;
void* glutBitmapTimesRoman10 = nullptr;
void* glutBitmapTimesRoman24 = nullptr;
void* glutBitmapHelvetica10 = nullptr;
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;
}

namespace webcompat {

// Rows are stored bottom first, so y indexes them directly. For example, with advance 10 each row
// is 2 bytes, and pixel (9, 3) is byte 7, bit 0x40. Pixels outside the advance or the font height,
// or past the stored bytes, read as unset.
bool glyphPixel(const BitmapFont& font, const Glyph& glyph, int x, int y)
{
    const int rowBytes = (glyph.advance + 7) / 8;
    if (x < 0 || y < 0 || x >= glyph.advance || y >= font.height)
        return false;
    const size_t at = static_cast<size_t>(y * rowBytes + x / 8);
    return at < glyph.rows.size() && (glyph.rows[at] & (0x80 >> (x % 8))) != 0;
}

namespace {

// Fonts the programs do not use fall back to the nearest one there is.
const BitmapFont& fontFor(void* handle)
{
    // Helvetica 10 and Times Roman 10 use helvetica12 and 9x15 uses fixed8x13; every other handle,
    // Times Roman 24 and unknown handles included, gets helvetica18.
    if (handle == &glutBitmapHelvetica12 || handle == &glutBitmapHelvetica10 ||
        handle == &glutBitmapTimesRoman10)
        return helvetica12;
    if (handle == &glutBitmap8By13 || handle == &glutBitmap9By15)
        return fixed8x13;
    return helvetica18;
}

// A font's glyphs in a 16 x 16 grid of cells, white where a glyph is set.
struct Atlas {
    GLuint texture = 0;
    int cellWidth = 0;
    int width = 0, height = 0;
};

// Built on a font's first use and cached by the font's address; a nonzero texture name marks an
// atlas as built.
const Atlas& atlasFor(const BitmapFont& font)
{
    static std::map<const BitmapFont*, Atlas> atlases;
    Atlas& atlas = atlases[&font];
    if (atlas.texture)
        return atlas;
    // Every cell is as wide as the widest advance, so any glyph fits; a widest advance of 13 makes
    // the atlas 208 pixels wide.
    for (const Glyph& g : font.glyphs)
        atlas.cellWidth = std::max(atlas.cellWidth, g.advance);
    atlas.width = 16 * atlas.cellWidth;
    atlas.height = 16 * font.height;
    // Two bytes a pixel, luminance then alpha, both 255 where a glyph pixel is set and 0
    // elsewhere. Modulated by the raster colour, this gives that colour on set pixels and full
    // transparency around them.
    std::vector<unsigned char> pixels(static_cast<size_t>(atlas.width * atlas.height) * 2, 0);
    for (int c = 0; c < 256; ++c) {
        const Glyph& g = font.glyphs[static_cast<size_t>(c)];
        // Character c sits in column c % 16 and row c / 16; for example, 65 lands in column 1, row
        // 4. Glyph rows go upward from cellY in the same bottom-first order the glyph stores them.
        const int cellX = (c % 16) * atlas.cellWidth, cellY = (c / 16) * font.height;
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < g.advance; ++x)
                if (glyphPixel(font, g, x, y)) {
                    const size_t at = static_cast<size_t>((cellY + y) * atlas.width + cellX + x);
                    pixels[2 * at] = 255;
                    pixels[2 * at + 1] = 255;
                }
    }
    glGenTextures(1, &atlas.texture);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    // Byte alignment, because a row of 2 × width bytes need not be a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, atlas.width, atlas.height, 0,
                 GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pixels.data());
    // Building the atlas bound its own texture, so the texture the layer has recorded as bound is
    // bound again.
    glBindTexture(GL_TEXTURE_2D, tracked().texture);
    return atlas;
}

// The raster position in window pixels, whether it fell inside the clip volume, and the colour
// that was current when it was set.
struct Raster {
    double x = 0, y = 0;
    bool valid = true;
    Colour colour;
};
Raster raster;

// Column-major matrix times vector, the way GL stores matrices: element (row r, column c) is m[4c
// + r].
void transform(const float* m, const double* p, double* out)
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
}

// Projects the point through the modelview and projection matrices read from GL, then maps it into
// the tracked viewport. For example, x/w = 0 in a viewport of (0, 0, 800, 600) gives x = 400.
void setRaster(float x, float y, float z)
{
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const double object[4] = {x, y, z, 1};
    double eye[4], clip[4];
    transform(modelview, object, eye);
    transform(projection, eye, clip);
    raster.colour = currentColour();
    // Valid only in front of the eye (w > 0) and inside the x and y clip bounds; depth is not
    // checked.
    raster.valid = clip[3] > 0 && std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3];
    if (!raster.valid)
        return;
    const GLint* v = tracked().viewport;
    raster.x = v[0] + (clip[0] / clip[3] + 1) * v[2] / 2.0;
    raster.y = v[1] + (clip[1] / clip[3] + 1) * v[3] / 2.0;
}

}  // namespace
}  // namespace webcompat

using namespace webcompat;

extern "C" {

void webcompat_glRasterPos2i(GLint x, GLint y) { setRaster(float(x), float(y), 0); }
void webcompat_glRasterPos2f(GLfloat x, GLfloat y) { setRaster(x, y, 0); }
void webcompat_glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { setRaster(x, y, z); }

void webcompat_glutBitmapCharacter(void* handle, int character)
{
    // Out-of-range characters, and any character drawn after an invalid raster position, draw
    // nothing and leave the position unmoved.
    if (character < 0 || character > 255 || !raster.valid)
        return;
    const BitmapFont& font = fontFor(handle);
    const Glyph& g = font.glyphs[static_cast<size_t>(character)];
    if (g.advance > 0) {
        const Atlas& atlas = atlasFor(font);
        // The desktop places a bitmap a little past its raster position, so that a position a
        // rounding error short of a pixel's edge still starts at that pixel.
        constexpr double nudge = 1e-4;
        // For example, raster.x = 10.99996 with xorig 0 gives floor(11.00006) = 11, not 10.
        const float x0 = float(std::floor(raster.x - font.xorig + nudge));
        const float y0 = float(std::floor(raster.y - font.yorig + nudge));
        const int cellX = (character % 16) * atlas.cellWidth;
        const int cellY = (character / 16) * font.height;

        // Records only the state the quad changes; after the quad it is put back in reverse order.
        const bool depth = enabled(GL_DEPTH_TEST), lighting = enabled(GL_LIGHTING);
        const bool texturing = enabled(GL_TEXTURE_2D), blending = enabled(GL_BLEND);
        const Tracked saved = tracked();
        if (depth)
            webcompat_glDisable(GL_DEPTH_TEST);
        if (lighting)
            webcompat_glDisable(GL_LIGHTING);
        if (!texturing)
            webcompat_glEnable(GL_TEXTURE_2D);
        if (!blending)
            webcompat_glEnable(GL_BLEND);
        // Blending by source alpha lets only the set pixels of the cell show.
        webcompat_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        webcompat_glBindTexture(GL_TEXTURE_2D, atlas.texture);
        drawWindowQuad(x0, y0, x0 + float(g.advance), y0 + float(font.height),
                       float(cellX) / float(atlas.width), float(cellY) / float(atlas.height),
                       float(cellX + g.advance) / float(atlas.width),
                       float(cellY + font.height) / float(atlas.height), raster.colour);
        webcompat_glBindTexture(GL_TEXTURE_2D, saved.texture);
        webcompat_glBlendFunc(saved.blendSrc, saved.blendDst);
        if (!blending)
            webcompat_glDisable(GL_BLEND);
        if (!texturing)
            webcompat_glDisable(GL_TEXTURE_2D);
        if (lighting)
            webcompat_glEnable(GL_LIGHTING);
        if (depth)
            webcompat_glEnable(GL_DEPTH_TEST);
    }
    // Advances by the glyph's width even when a zero advance drew nothing.
    raster.x += g.advance;
}

int webcompat_glutBitmapWidth(void* handle, int character)
{
    if (character < 0 || character > 255)
        return 0;
    return fontFor(handle).glyphs[static_cast<size_t>(character)].advance;
}

// Adds up the widths of the bytes up to the terminating zero; a null string gives 0.
int webcompat_glutBitmapLength(void* handle, const unsigned char* string)
{
    int length = 0;
    for (; string && *string; ++string)
        length += webcompat_glutBitmapWidth(handle, *string);
    return length;
}

// The height of the font that the handle falls back to.
int webcompat_glutBitmapHeight(void* handle)
{
    return fontFor(handle).height;
}

}  // extern "C"
