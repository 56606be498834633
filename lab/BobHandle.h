#pragma once
#include "scene/ControlObject.h"

class LabBobs;
class LabState;

// Lets the left button pick up a bob: an invisible panel kept over the bob's picture on screen,
// so the engine's own drag handling grabs it before the view. While it is dragged, the start
// angle follows the cursor (every method restarts from there, held still until the button is
// released); under the cursor it draws a ring round the bob.
class BobHandle : public ControlObject {
public:
    BobHandle(LabBobs& bobs, LabState& state, int bob);

    void draw() override;
    bool dragged() const { return highlight == 2; }

private:
    void follow();  // over the bob's picture again
    void dragTo();  // start angle from the cursor

    LabBobs& bobs;
    LabState& lab;
    int bob;
};
