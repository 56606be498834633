#pragma once
#include "scene/SceneObject.h"

class LabController;

// The numbers: time, step size, speed and real-time factor, gravity and length, and per shown
// method theta, omega, E, dE/E0, its angle's error against the exact motion and its measured
// period beside the exact one; the last export's message at the bottom. 18-point text.
class TextPanel : public SceneObject {
public:
    explicit TextPanel(const LabController& controller);

    void draw() override {}
    void drawPanel(int mode, int width, int height) override;

private:
    const LabController& lab;
};
