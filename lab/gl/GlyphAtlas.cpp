#include "lab/gl/GlyphAtlas.h"

#include "lab/gl/PixelTexture.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int pad = 6;  // room round each glyph for overhangs
constexpr int firstCharacter = 32;
}  // namespace

bool GlyphAtlas::build()
{
    const int height = glutBitmapHeight(font);
    below = pad + height / 3;
    cellHeight = height + 2 * pad + 4;
    atlasWidth = 1024;

    // where each glyph goes: left to right, then the next row up
    int x = 0, y = 0;
    for (int c = firstCharacter; c < 256; ++c) {
        Glyph& g = glyphs[c];
        g.advance = glutBitmapWidth(font, c);
        g.cellWidth = g.advance + 2 * pad;
        if (x + g.cellWidth > atlasWidth) {
            x = 0;
            y += cellHeight;
        }
        g.cellX = x;
        g.cellY = y;
        x += g.cellWidth;
    }
    atlasHeight = y + cellHeight;
    if (glutGet(GLUT_WINDOW_WIDTH) < atlasWidth || glutGet(GLUT_WINDOW_HEIGHT) < atlasHeight)
        return false;

    // white glyphs on black in the bottom-left corner of the back buffer, window pixels y up
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, glutGet(GLUT_WINDOW_WIDTH), 0, glutGet(GLUT_WINDOW_HEIGHT), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int c = firstCharacter; c < 256; ++c) {
        const Glyph& g = glyphs[c];
        glRasterPos2i(g.cellX + pad, g.cellY + below);
        glutBitmapCharacter(font, c);
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(atlasWidth) * atlasHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, atlasWidth, atlasHeight, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();

    // each glyph's inked box, so a quad covers no more than the glyph (less fill per frame)
    for (int c = firstCharacter; c < 256; ++c) {
        Glyph& g = glyphs[c];
        int x0 = g.cellWidth, y0 = cellHeight, x1 = 0, y1 = 0;
        for (int row = 0; row < cellHeight; ++row)
            for (int col = 0; col < g.cellWidth; ++col)
                if (pixels[static_cast<size_t>(g.cellY + row) * atlasWidth + g.cellX + col] > 0) {
                    x0 = std::min(x0, col);
                    x1 = std::max(x1, col + 1);
                    y0 = std::min(y0, row);
                    y1 = std::max(y1, row + 1);
                }
        if (x1 > x0) {
            g.inkX0 = x0;
            g.inkX1 = x1;
            g.inkY0 = y0;
            g.inkY1 = y1;
        }
    }

    glGenTextures(1, &texture);
    uploadPixelTexture(texture, GL_ALPHA8, atlasWidth, atlasHeight, GL_ALPHA, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    window = glutGetWindow();
    return true;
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
    const float baseline = std::floor(y + 0.5f);
    const float sx = 1.0f / static_cast<float>(atlasWidth);
    const float sy = 1.0f / static_cast<float>(atlasHeight);
    for (unsigned char c : latin1) {
        if (c < firstCharacter)
            continue;
        const Glyph& g = glyphs[c];
        if (g.inkX1 > g.inkX0) {
            // the cell's bottom lies `below` pixels under the baseline on screen (y down)
            const float cellLeft = penX - pad;
            const float cellBottom = baseline + static_cast<float>(below);
            const float left = cellLeft + static_cast<float>(g.inkX0);
            const float right = cellLeft + static_cast<float>(g.inkX1);
            const float bottom = cellBottom - static_cast<float>(g.inkY0);
            const float top = cellBottom - static_cast<float>(g.inkY1);
            const float u0 = static_cast<float>(g.cellX + g.inkX0) * sx;
            const float u1 = static_cast<float>(g.cellX + g.inkX1) * sx;
            const float v0 = static_cast<float>(g.cellY + g.inkY0) * sy;
            const float v1 = static_cast<float>(g.cellY + g.inkY1) * sy;
            glTexCoord2f(u0, v0); glVertex2f(left, bottom);
            glTexCoord2f(u1, v0); glVertex2f(right, bottom);
            glTexCoord2f(u1, v1); glVertex2f(right, top);
            glTexCoord2f(u0, v1); glVertex2f(left, top);
        }
        penX += static_cast<float>(g.advance);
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
    glGetDoublev(GL_CURRENT_COLOR, colour);
    beginDrawing();
    for (const Queued& q : queued) {
        glColor4fv(q.rgba);
        emit(q.x, q.y, q.latin1);
    }
    endDrawing();
    glColor4d(colour[0], colour[1], colour[2], colour[3]);
    queued.clear();
}
