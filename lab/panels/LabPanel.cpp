#include "lab/panels/LabPanel.h"

#include "engine/shared/EngineState.h"
#include "lab/present/PanelPlacement.h"
#include "lab/present/PanelStyle.h"

#include <GL/gl.h>
#include <utility>

LabPanel::LabPanel(PanelContent* content, Home home, int windowWidth, int windowHeight)
    : DisplayControl(content, 0, 0, 1, 1), home(std::move(home)), contentDrawn(content)
{
    bodyAlpha = panelStyle(Theme::normal).bodyOpacity;
    const panellayout::Place at = this->home(windowWidth, windowHeight);
    follow(windowWidth, windowHeight, at);
    painted = frame();
}

void LabPanel::place(const panellayout::Place& at)
{
    x = at.frame.left;
    y = at.frame.top;
    width = at.frame.width;
    stripHeight = at.strip;
    height = at.frame.height - at.strip;
}

void LabPanel::follow(int w, int h, const panellayout::Place& at)
{
    // At home it follows its home, which changes with the window, the text and what the panels
    // hold (the numbers grow a row for every method shown).
    if (!userPlaced) {
        place(at);
    } else {
        // a placed panel keeps its body; its strip follows the text
        stripHeight = at.strip;
        if ((w != laidOutForWidth || h != laidOutForHeight) && laidOutForWidth > 0 && laidOutForHeight > 0) {
            const PanelRect r = panellayout::rescaled(frame(), laidOutForWidth, laidOutForHeight, w, h);
            x = r.left;
            y = r.top;
        }
    }
    laidOutForWidth = w;
    laidOutForHeight = h;
}

void LabPanel::hide()
{
    if (hidden)
        return;
    hidden = true;
    whileHidden = {x, y, width, height};
    stripWhileHidden = stripHeight;
    // a frame of no height: no press finds it
    height = 0;
    stripHeight = 0;
}

void LabPanel::show()
{
    if (!hidden)
        return;
    hidden = false;
    x = whileHidden.left;
    y = whileHidden.top;
    width = whileHidden.width;
    height = whileHidden.height;
    stripHeight = stripWhileHidden;
    painted = frame();
}

void LabPanel::draw()
{
    const panellayout::Place at = home(windowWidth, windowHeight);
    if (!at.shown) {
        hide();
        return;
    }
    show();
    // Only a drag moves or widens a panel between two frames: from then on it stays where the
    // user put it.
    if (x != painted.left || y != painted.top || width != painted.width)
        userPlaced = true;
    follow(windowWidth, windowHeight, at);
    PanelPlacement::keepReachable(x, y, width, windowWidth, windowHeight, stripHeight);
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

void LabPanel::drawBody()
{
    if (contentDrawn)
        contentDrawn->drawContent({0, 0, width, stripHeight}, {0, stripHeight, width, height});
}

void LabPanel::restore()
{
    userPlaced = false;
    const panellayout::Place at = home(windowWidth, windowHeight);
    hidden = false;
    place(at);
    laidOutForWidth = windowWidth;
    laidOutForHeight = windowHeight;
    painted = frame();
    if (!at.shown)
        hide();
}
