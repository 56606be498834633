/*
 * Renders each character of glyphfont's range with FreeType at each requested size, and packs the
 * coverage bitmaps into one atlas per size. renderSize first renders every character into Rendered
 * records, then sorts them onto shelves, then copies the pixels into the atlas. bakeGlyphs owns
 * the library and the face and calls renderSize for each size in order. The first failure stops
 * it, and `out` is replaced only when every size succeeds.
 */
#include "tools/glyphbake/GlyphBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>

namespace {

// A pixel apart, so that no box touches its neighbour's ink.
constexpr int gap = 1;

// Wide enough for about a dozen rows of glyphs at any size.
int atlasWidthFor(int pixels)
{
    // For example, 16 px takes a 512-pixel-wide atlas.
    return pixels <= 14 ? 256 : (pixels <= 27 ? 512 : 1024);
}

struct Rendered {
    glyphfont::Glyph glyph;
    std::vector<unsigned char> coverage;  // width x height, rows from the top
};

bool renderSize(FT_Face face, int pixels, glyphfont::Size& size, std::string& error)
{
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
        error = "cannot set " + std::to_string(pixels) + " px";
        return false;
    }
    size.pixels = pixels;
    // 26.6 fixed point, rounded outwards
    size.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    size.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);

    std::vector<Rendered> rendered(glyphfont::characterCount);
    for (int i = 0; i < glyphfont::characterCount; ++i) {
        const FT_ULong code = static_cast<FT_ULong>(glyphfont::firstCharacter) + static_cast<FT_ULong>(i);
        // characters the face lacks (the C1 controls) take no room and show nothing
        if (FT_Get_Char_Index(face, code) == 0)
            continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            error = "cannot render character " + std::to_string(code) + " at " + std::to_string(pixels) + " px";
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Rendered& r = rendered[static_cast<std::size_t>(i)];
        // Rounded to the nearest pixel: 600 + 32 = 632, shifted right by 6, gives 9.
        r.glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // Blank characters such as the space keep their advance but get no box, so they stay out
        // of the packing.
        if (bitmap.width == 0 || bitmap.rows == 0)
            continue;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            error = "character " + std::to_string(code) + " did not render in grey levels";
            return false;
        }
        r.glyph.width = static_cast<int>(bitmap.width);
        r.glyph.height = static_cast<int>(bitmap.rows);
        r.glyph.left = slot->bitmap_left;
        r.glyph.top = slot->bitmap_top;
        r.coverage.resize(static_cast<std::size_t>(r.glyph.width) * static_cast<std::size_t>(r.glyph.height));
        // Rows are copied one at a time because bitmap.pitch may be wider than the bitmap.
        for (int row = 0; row < r.glyph.height; ++row)
            std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, r.glyph.width,
                        r.coverage.begin() + static_cast<std::ptrdiff_t>(row) * r.glyph.width);
    }

    // shelves: tallest first, left to right, a new shelf below the tallest box of the last one
    std::vector<std::size_t> order;
    // Only glyphs with ink are packed.
    for (std::size_t i = 0; i < rendered.size(); ++i)
        if (rendered[i].glyph.width > 0)
            order.push_back(i);
    // A stable sort keeps glyphs of equal height in character order, so the layout, and therefore
    // the bytes, repeat on every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rendered[a].glyph.height > rendered[b].glyph.height;
    });
    size.atlasWidth = atlasWidthFor(pixels);
    int x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        Rendered& r = rendered[i];
        // A new shelf starts when the box and its trailing gap would pass the atlas width. Because
        // the boxes are sorted tallest first, the first box on a shelf sets the shelf's height.
        if (x + r.glyph.width + gap > size.atlasWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        r.glyph.x = x;
        r.glyph.y = y;
        x += r.glyph.width + gap;
        shelf = std::max(shelf, r.glyph.height);
    }
    // The height ends one gap below the last shelf.
    size.atlasHeight = y + shelf + gap;
    size.atlas.assign(static_cast<std::size_t>(size.atlasWidth) * static_cast<std::size_t>(size.atlasHeight), 0);
    // Glyphs of zero height copy no rows, but their metrics are still stored.
    for (int i = 0; i < glyphfont::characterCount; ++i) {
        const Rendered& r = rendered[static_cast<std::size_t>(i)];
        size.glyphs[static_cast<std::size_t>(i)] = r.glyph;
        for (int row = 0; row < r.glyph.height; ++row)
            std::copy_n(r.coverage.begin() + static_cast<std::ptrdiff_t>(row) * r.glyph.width, r.glyph.width,
                        size.atlas.begin() +
                            static_cast<std::ptrdiff_t>(r.glyph.y + row) * size.atlasWidth + r.glyph.x);
    }
    return true;
}

}  // namespace

bool bakeGlyphs(const std::string& fontPath, const std::vector<int>& pixels, glyphfont::Font& out,
                std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    // After a failure, `ok` stays false, skipping the remaining sizes while still releasing
    // FreeType.
    bool ok = FT_New_Face(library, fontPath.c_str(), 0, &face) == 0;
    if (!ok)
        error = "cannot read the face in " + fontPath;
    glyphfont::Font font;
    for (int p : pixels) {
        if (!ok)
            break;
        // The size is appended before it is rendered. If rendering fails, the whole local font is
        // dropped, because `out` is never assigned.
        font.sizes.emplace_back();
        ok = renderSize(face, p, font.sizes.back(), error);
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (ok)
        out = std::move(font);
    return ok;
}
