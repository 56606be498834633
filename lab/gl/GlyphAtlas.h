#pragma once
#include "lab/present/GlyphFont.h"

#include <GL/gl.h>

#include <string>
#include <vector>

// One size of the baked glyphs in a texture, so that a line of text is one batch of textured
// quads, a quad per glyph with ink, drawn texel for pixel: a software GL would draw a bitmap call
// per character one by one (the lab's panels show some 900 characters a frame).
class GlyphAtlas {
public:
    explicit GlyphAtlas(const glyphfont::Size& size) : size(&size) {}

    // Uploads the atlas into a texture of the current window's GL context.
    void build();
    // Whether the atlas belongs to the current window's GL context.
    bool usable() const;
    // ISO 8859-1 text with the baseline's left end at (x, y), in overlay pixels (y down), in the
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

    const glyphfont::Size* size;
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
