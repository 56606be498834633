#pragma once
#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

// The glyphs of one GLUT bitmap font in a texture, so that a line of text is one batch of
// textured quads instead of a bitmap call per character, which a software GL draws one by one
// (the lab's panels show some 900 characters a frame). The atlas is made by drawing every
// glyph once with GLUT and reading the pixels back, so the text looks exactly as GLUT draws it.
class GlyphAtlas {
public:
    explicit GlyphAtlas(void* font) : font(font) {}

    // Draws the glyphs into the current window's back buffer and reads them back; the window
    // must be at least 1024 x 256 pixels. Call outside a frame: it leaves the back buffer dirty.
    bool build();
    // Whether the atlas belongs to the current window's GL context.
    bool usable() const;
    // `latin1` with the baseline's left end at (x, y), in overlay pixels (y down), in the
    // current colour.
    void draw(float x, float y, const std::string& latin1) const;
    // The same, kept with the colour given until `flush`, which draws everything kept in one batch
    // in the order it came.
    void queue(float x, float y, const std::string& latin1, const float rgba[4]);
    void flush();

private:
    // The quads of the text's glyphs, between glBegin(GL_QUADS) and glEnd.
    void emit(float x, float y, const std::string& latin1) const;
    void beginDrawing() const;
    void endDrawing() const;

    struct Glyph {
        int cellX = 0, cellY = 0, cellWidth = 0;  // in the atlas, from its bottom-left
        int advance = 0;
        // the inked pixels only, relative to the cell: drawn as one quad, nothing when empty
        int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
    };
    void* font;
    std::array<Glyph, 256> glyphs{};
    int cellHeight = 0;
    int below = 0;  // pixels of the cell below the baseline
    int atlasWidth = 0, atlasHeight = 0;
    GLuint texture = 0;
    int window = 0;  // GLUT window whose context owns the texture
    struct Queued {
        float x, y;
        std::string latin1;
        float rgba[4];
    };
    std::vector<Queued> queued;
    mutable bool blendingWas = false;
};
