#pragma once
#include "overlay/DisplayControl.h"

// A draggable panel of the lab: the demonstration's panel that cannot be lost. Before each frame
// it moves back far enough into the window for its title strip to be grabbed (after a drag past
// an edge or a smaller window), and `b` puts it back where it started.
class LabPanel : public DisplayControl {
public:
    LabPanel(SceneObject* content, int x, int y, int width, int height);

    void draw() override;
    // The start position and width.
    void restore();

    const int startX, startY, startWidth;
};
