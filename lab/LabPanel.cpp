/*
 * Keeps lab panels grabbable and paints them in window-like stacking order. Each LabPanel pulls
 * itself back into the window before drawing. PanelStack reorders the scene manager's control list
 * so the last grabbed panel comes first for hit-testing, then paints the panels with that one
 * last.
 */
#include "lab/LabPanel.h"

#include "engine/shared/EngineState.h"
#include "lab/PanelPlacement.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <utility>

LabPanel::LabPanel(SceneObject* content, int x, int y, int width, int height)
    : DisplayControl(content, x, y, width, height, 1), startX(x), startY(y), startWidth(width)
{
    // nearly opaque: the panels' text and lines read over the room
    bodyAlpha = 0.88f;
}

void LabPanel::paint()
{
    PanelPlacement::keepReachable(x, y, width, windowWidth, windowHeight);
    DisplayControl::draw();
}

void LabPanel::restore()
{
    x = startX;
    y = startY;
    width = startWidth;
}

PanelStack::PanelStack(std::vector<LabPanel*> panels) : ControlObject(nullptr), panels(std::move(panels))
{
    // Parked far outside the window, so it is never hit.
    x = y = -100000;
}

void PanelStack::draw()
{
    std::vector<ControlObject*>& controls = sceneManager->controls;
    for (LabPanel* panel : panels)
        if (panel->highlight == 2 && !controls.empty() && controls.front() != panel) {
            const auto at = std::find(controls.begin(), controls.end(), panel);
            if (at != controls.end())
                std::rotate(controls.begin(), at, at + 1);
        }
    // back to front: the panel nearest the front of the list is painted last, on top
    std::vector<LabPanel*> order = panels;
    // A panel missing from the list ranks after every listed one, so it is painted first, at the
    // bottom.
    auto rank = [&](LabPanel* p) { return std::find(controls.begin(), controls.end(), p) - controls.begin(); };
    std::sort(order.begin(), order.end(), [&](LabPanel* a, LabPanel* b) { return rank(a) > rank(b); });
    for (LabPanel* panel : order)
        panel->paint();
}
