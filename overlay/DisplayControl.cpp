/*
 * Draws a panel in overlay pixels: a frame, a translucent title strip and a white body, in colours
 * chosen by the highlight state. It then moves the origin to the panel's corner and clips to the
 * panel before its content draws. The content is a scene object drawn through drawPanel, or a
 * PanelContent that is given its strip and body rectangles; drawBody calls whichever is set. The
 * first framePlanes clip planes are switched on only around that call, and a content's own planes
 * lie beyond them through contentPlane.
 */
#include "overlay/DisplayControl.h"

#include "engine/shared/Overlay.h"
#include "scene/SceneObject.h"

#include <GL/gl.h>

DisplayControl::DisplayControl(SceneObject* content, int x, int y, int width, int height,
                               int panelMode)
    : ControlObject(content)
{
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    this->panelMode = panelMode;
}

// Delegates with no scene object and panelMode 0, so drawBody reaches only contentDrawn.
DisplayControl::DisplayControl(PanelContent* content, int x, int y, int width, int height)
    : DisplayControl(static_cast<SceneObject*>(nullptr), x, y, width, height, 0)
{
    contentDrawn = content;
}

namespace {

struct PanelColours {
    float frame[3];
    float strip[3];
};

// A highlight of 1 gives the hovered colours and 2 the dragged ones; any other value, 0 among
// them, gives the normal blue.
const PanelColours& coloursFor(int highlight)
{
    static const PanelColours normal{{0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, 1.0f}};
    static const PanelColours hovered{{0.5f, 0.9f, 0.5f}, {0.0f, 1.0f, 0.0f}};
    static const PanelColours dragged{{0.9f, 0.0f, 0.9f}, {1.0f, 0.0f, 1.0f}};
    switch (highlight) {
    case 1: return hovered;
    case 2: return dragged;
    default: return normal;
    }
}

// A filled rectangle in overlay pixels.
void fillRectangle(double left, double top, double right, double bottom)
{
    glBegin(GL_QUADS);
        glVertex3d(left, top, 0);
        glVertex3d(right, top, 0);
        glVertex3d(right, bottom, 0);
        glVertex3d(left, bottom, 0);
    glEnd();
}

}  // namespace

// For example, k = 1 gives GL_CLIP_PLANE0 + 5, past the four planes the frame switches on.
unsigned DisplayControl::contentPlane(int k)
{
    return GL_CLIP_PLANE0 + static_cast<unsigned>(framePlanes + k);
}

void DisplayControl::drawBody()
{
    if (content)
        content->drawPanel(panelMode, width, height);
    if (contentDrawn)
        contentDrawn->drawContent({0, 0, width, titleStripHeight}, {0, titleStripHeight, width, height});
}

void DisplayControl::draw()
{
    const PanelColours& colours = coloursFor(highlight);
    const PanelRect strip = titleStrip();
    const PanelRect whole = frame();
    const double left = whole.left, top = whole.top, right = whole.right();
    const double stripBottom = strip.bottom(), bottom = whole.bottom();

    glPushMatrix();
        beginOverlay();
        glLoadIdentity();
        glEnable(GL_BLEND);

        glColor4f(colours.frame[0], colours.frame[1], colours.frame[2], 1.0f);
        glBegin(GL_LINE_LOOP);
            // The loop lies one pixel outside the left, top and bottom edges, and on the right
            // edge itself.
            glVertex3d(left - 1, top - 1, 0);
            glVertex3d(right, top - 1, 0);
            glVertex3d(right, bottom + 1, 0);
            glVertex3d(left - 1, bottom + 1, 0);
        glEnd();

        glColor4f(colours.strip[0], colours.strip[1], colours.strip[2], 0.3f);
        fillRectangle(left, top, right, stripBottom);

        // The white at 30 % stays current: the content draws its grid in it.
        glColor4f(1.0f, 1.0f, 1.0f, bodyAlpha);
        fillRectangle(left, stripBottom, right, bottom);

        // From here the drawing is in the panel's own frame, which the clip planes and the
        // rectangles drawBody hands out are given in.
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (content || contentDrawn) {
            // Keep the content inside the panel rectangle; the planes are given in the panel's
            // own frame and GL carries them through the translation above.
            const GLdouble planes[framePlanes][4] = {
                {-1, 0, 0, static_cast<GLdouble>(width)},
                {1, 0, 0, 0},
                {0, 1, 0, 0},
                {0, -1, 0, static_cast<GLdouble>(whole.height)},
            };
            // A plane keeps points where a*x + b*y + c*z + d >= 0, so these four keep 0 <= x <=
            // width and 0 <= y <= whole.height in the panel's frame.
            for (int i = 0; i < framePlanes; ++i)
                glEnable(GL_CLIP_PLANE0 + i);
            for (int i = 0; i < framePlanes; ++i)
                glClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
            // The scissor test is switched on with whatever scissor box is current; nothing here
            // sets that box.
            glEnable(GL_SCISSOR_TEST);

            drawBody();

            // Switched off again, so overlay drawing after this panel is not clipped to it.
            glDisable(GL_SCISSOR_TEST);
            for (int i = 0; i < framePlanes; ++i)
                glDisable(GL_CLIP_PLANE0 + i);
        }
        // Pairs with beginOverlay; glPopMatrix then drops the translation.
        endOverlay();
    glPopMatrix();
}
