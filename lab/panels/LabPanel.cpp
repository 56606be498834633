#include "lab/panels/LabPanel.h"

#include "engine/shared/EngineState.h"
#include "lab/present/PanelPlacement.h"
#include "lab/present/PanelStyle.h"

#include <GL/gl.h>
#include <utility>

LabPanel::LabPanel(PanelContent* content, Home home, int windowWidth, int windowHeight)
    : DisplayControl(content, 0, 0, 1, 1), home(std::move(home))
{
    bodyAlpha = panelStyle(Theme::normal).bodyOpacity;
    follow(windowWidth, windowHeight);
    painted = frame();
}

void LabPanel::place(const PanelRect& r)
{
    x = r.left;
    y = r.top;
    width = r.width;
    height = r.height - titleStripHeight;
}

void LabPanel::follow(int w, int h)
{
    // At home it follows its home, which changes with the window and with what the panels hold
    // (the numbers grow a row for every method shown).
    if (!userPlaced) {
        place(home(w, h));
    } else if (w != laidOutForWidth || h != laidOutForHeight) {
        if (laidOutForWidth > 0 && laidOutForHeight > 0)
            place(panellayout::rescaled(frame(), laidOutForWidth, laidOutForHeight, w, h));
    }
    laidOutForWidth = w;
    laidOutForHeight = h;
}

void LabPanel::draw()
{
    // Only a drag moves or widens a panel between two frames: from then on it stays where the
    // user put it.
    if (x != painted.left || y != painted.top || width != painted.width)
        userPlaced = true;
    follow(windowWidth, windowHeight);
    PanelPlacement::keepReachable(x, y, width, windowWidth, windowHeight);
    // nearly opaque, so that the panels' text and lines read over the room; opaque for a projector
    bodyAlpha = panelStyle(theme ? theme() : Theme::normal).bodyOpacity;
    painted = frame();

    // The panel clips its content to its body with planes; the scissor box does the same for
    // anything a plane lets through (points, wide lines), counted from the window's bottom.
    const PanelRect whole = frame();
    glScissor(whole.left - 1, windowHeight - whole.bottom() - 1, whole.width + 2, whole.height + 2);
    DisplayControl::draw();
    glScissor(0, 0, windowWidth, windowHeight);
}

void LabPanel::restore()
{
    userPlaced = false;
    place(home(windowWidth, windowHeight));
    laidOutForWidth = windowWidth;
    laidOutForHeight = windowHeight;
    painted = frame();
}
