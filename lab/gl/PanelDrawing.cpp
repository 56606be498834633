/*
 * Immediate-mode helpers for panels. `colour` unpacks 0xRRGGBB into the GL colour. Rectangles and
 * lines go out as quads and line pairs. Titles are drawn white through labtext, and `fittedTitle`
 * measures each wording against the strip before drawing one.
 */
#include "lab/gl/PanelDrawing.h"

#include "lab/gl/Colour.h"
#include "lab/gl/LabText.h"
#include "lab/present/TextFit.h"

#include <GL/gl.h>
#include <vector>

namespace paneldraw {

void colour(unsigned rgb, float alpha)
{
    const Rgba c = unpackRgb(rgb, alpha);
    // E.g. 0x3366FF gives r 0.2, g 0.4, b 1.0.
    glColor4f(c.r, c.g, c.b, c.a);
}

void fillRect(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
        glVertex2f(x0, y0);
        glVertex2f(x1, y0);
        glVertex2f(x1, y1);
        glVertex2f(x0, y1);
    glEnd();
}

void fillRects(const std::vector<ColouredRect>& rects)
{
    if (rects.empty())
        return;
    // A single glBegin for all the rectangles; the colour changes per rectangle, which GL allows
    // between glBegin and glEnd.
    glBegin(GL_QUADS);
        for (const ColouredRect& r : rects) {
            colour(r.rgb, r.alpha);
            glVertex2f(r.x0, r.y0);
            glVertex2f(r.x1, r.y0);
            glVertex2f(r.x1, r.y1);
            glVertex2f(r.x0, r.y1);
        }
    glEnd();
}

void line(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINES);
        glVertex2f(x0, y0);
        glVertex2f(x1, y1);
    glEnd();
}

void title(const TextStyle& style, const char* utf8)
{
    // white reads on the strip's translucent blue, green or magenta over the room
    glColor3f(1.0f, 1.0f, 1.0f);
    labtext::draw(style.px(5.0f), style.titleBaseline(), style.title, utf8);
}

void fittedTitle(const TextStyle& style, std::initializer_list<const char*> wordings, int width)
{
    std::vector<int> widths;
    widths.reserve(wordings.size());
    for (const char* w : wordings)
        widths.push_back(labtext::width(style.title, w));
    // The strip loses a 10-pixel margin scaled by the style; a negative index means nothing fits,
    // and then no title is drawn.
    const int chosen = textfit::firstThatFits(widths, width - style.whole(10.0f));
    if (chosen >= 0)
        title(style, *(wordings.begin() + chosen));
}

}  // namespace paneldraw
