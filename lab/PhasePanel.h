#pragma once
#include "scene/SceneObject.h"

#include <vector>

class LabState;

// The phase portrait: omega against theta for every shown method since the start, and the exact
// motion's closed orbit. The scale is the exact orbit's with room around it, so a method that
// gains or loses energy spirals out of it or into it.
class PhasePanel : public SceneObject {
public:
    explicit PhasePanel(const LabState& state);

    void draw() override {}
    void drawPanel(int mode, int width, int height) override;

private:
    // The exact orbit, sampled over one period; recomputed when the start or the parameters change.
    void refreshOrbit();

    const LabState& lab;
    std::vector<double> orbitTheta, orbitOmega;
    double orbitFor[3] = {0.0, 0.0, 0.0};  // start angle, gravity, length it was computed for
};
