#pragma once
#include "overlay/DisplayControl.h"

#include <vector>

// A draggable panel of the lab: the demonstration's panel that cannot be lost. Before each frame
// it moves back far enough into the window for its title strip to be grabbed (after a drag past
// an edge or a smaller window), and `b` puts it back where it started. Lab panels are painted by
// their PanelStack, not by the scene manager's pass.
class LabPanel : public DisplayControl {
public:
    LabPanel(SceneObject* content, int x, int y, int width, int height);

    void draw() override {}
    void paint();
    // The start position and width.
    void restore();

    const int startX, startY, startWidth;
};

// Stacks the lab's panels as windows are stacked: the panel grabbed last comes to the top, and
// the panel on top is the one the mouse grabs where panels overlap. The engine hit-tests panels
// in list order and the scene manager draws them in the same order, bottom first; the stack moves
// a grabbed panel to the front of the list and paints the panels itself, front last. Registered
// after the panels; never hit itself.
class PanelStack : public ControlObject {
public:
    explicit PanelStack(std::vector<LabPanel*> panels);

    void draw() override;

private:
    std::vector<LabPanel*> panels;
};
