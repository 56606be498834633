#pragma once
#include "scene/OverlayItem.h"

class LabBobs;
class LabModel;

// Lets the left button pick up a bob where it is seen on screen (no panel lies over it: panels
// come first). While it is dragged, the start angle follows the cursor (every method restarts from
// there, held still until the button is released); under the cursor it draws a ring round the bob.
class BobHandle : public OverlayItem {
public:
    BobHandle(LabBobs& bobs, LabModel& model, int bob);

    void drawOverlay() override;
    bool takes(int x, int y) const override;
    void hover(bool over) override { hovered = over; }
    void press(int x, int y) override;
    void drag(int x, int y) override;
    void release() override { held = false; }

    bool dragged() const { return held; }

private:
    void dragTo(int x, int y);  // start angle from the cursor

    LabBobs& bobs;
    LabModel& model;
    int bob;
    bool hovered = false;
    bool held = false;
};
