/*
 * Draws text from one glyph size's atlas as textured quads, one per glyph with ink. `build`
 * uploads the atlas into a texture of the current GLUT window, and `usable` asks the same window
 * question, so a window change leads to a fresh upload. `draw` wraps `emit` in
 * `beginDrawing`/`endDrawing` at once. `queue` keeps texts with their colours until `flush` emits
 * them all inside a single glBegin/glEnd. `beginDrawing` records whether blending was on in
 * `blendingWas`, which `endDrawing` reads, so the two must always come in pairs.
 */
#include "lab/gl/GlyphAtlas.h"

#include "lab/gl/PixelTexture.h"

#include <GL/freeglut.h>
#include <cmath>

void GlyphAtlas::build()
{
    if (texture != 0 && window == glutGetWindow())
        return;
    // a texture of another window's context is that context's to free
    glGenTextures(1, &texture);
    // An alpha-only texture: under GL_MODULATE in beginDrawing, the current colour gives the RGB
    // and the atlas coverage scales its alpha.
    uploadPixelTexture(texture, GL_ALPHA8, size->atlasWidth, size->atlasHeight, GL_ALPHA, size->atlas.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    window = glutGetWindow();
}

bool GlyphAtlas::usable() const
{
    return texture != 0 && window == glutGetWindow();
}

void GlyphAtlas::beginDrawing() const
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // blendingWas is mutable so the const pair can record it; endDrawing turns blending off only
    // if it was off here. The blend function itself is left as it is.
    blendingWas = glIsEnabled(GL_BLEND) == GL_TRUE;
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
}

void GlyphAtlas::endDrawing() const
{
    glEnd();
    if (!blendingWas)
        glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void GlyphAtlas::emit(float x, float y, const std::string& latin1) const
{
    // whole pixels, texel for pixel
    float penX = std::floor(x + 0.5f);
    // Rounding to whole pixels, e.g. x 10.4 gives 10 and 10.6 gives 11, so each texel lands on
    // exactly one pixel.
    const float baseline = std::floor(y + 0.5f);
    const float sx = 1.0f / static_cast<float>(size->atlasWidth);
    const float sy = 1.0f / static_cast<float>(size->atlasHeight);
    for (char ch : latin1) {
        // A character with no glyph is skipped and does not move the pen.
        const glyphfont::Glyph* g = size->glyph(static_cast<unsigned char>(ch));
        if (!g)
            continue;
        // A glyph of zero width, such as a space, emits no quad but still advances the pen.
        if (g->width > 0) {
            // the box's top lies `top` pixels above the baseline on screen (y down)
            const float left = penX + static_cast<float>(g->left);
            // With baseline 100 and g->top 12, the quad spans y 88 down to 88 + height.
            const float top = baseline - static_cast<float>(g->top);
            const float right = left + static_cast<float>(g->width);
            const float bottom = top + static_cast<float>(g->height);
            // Atlas pixel columns scaled into 0..1, e.g. x 64 in a 256-wide atlas gives u 0.25.
            const float u0 = static_cast<float>(g->x) * sx;
            const float u1 = static_cast<float>(g->x + g->width) * sx;
            const float v0 = static_cast<float>(g->y) * sy;
            const float v1 = static_cast<float>(g->y + g->height) * sy;
            // Atlas row g->y + height maps to the screen bottom, so atlas rows run downwards just
            // as screen y does.
            glTexCoord2f(u0, v1); glVertex2f(left, bottom);
            glTexCoord2f(u1, v1); glVertex2f(right, bottom);
            glTexCoord2f(u1, v0); glVertex2f(right, top);
            glTexCoord2f(u0, v0); glVertex2f(left, top);
        }
        penX += static_cast<float>(g->advance);
    }
}

void GlyphAtlas::draw(float x, float y, const std::string& latin1) const
{
    beginDrawing();
    emit(x, y, latin1);
    endDrawing();
}

void GlyphAtlas::queue(float x, float y, const std::string& latin1, const float rgba[4])
{
    queued.push_back({x, y, latin1, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void GlyphAtlas::flush()
{
    if (queued.empty())
        return;
    // the browser build's layer answers for the colour through the double query
    GLdouble colour[4];
    // Saved because each queued text sets its own colour with glColor4fv; it is put back after the
    // batch.
    glGetDoublev(GL_CURRENT_COLOR, colour);
    beginDrawing();
    for (const Queued& q : queued) {
        glColor4fv(q.rgba);
        emit(q.x, q.y, q.latin1);
    }
    endDrawing();
    glColor4d(colour[0], colour[1], colour[2], colour[3]);
    // Cleared after drawing, so a second flush draws nothing.
    queued.clear();
}
