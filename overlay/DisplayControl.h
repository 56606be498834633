#pragma once
#include "scene/ControlObject.h"

// A draggable 2D panel over the scene: a one-pixel frame, a translucent title strip 15 pixels
// high and a translucent white body in which its content draws itself, clipped to the panel.
// The frame and strip colours show whether the cursor hovers over the panel or drags it.
class DisplayControl : public ControlObject {
public:
    DisplayControl(SceneObject* content, int x, int y, int width, int height, int panelMode);

    void draw() override;

    // Opacity of the white body; the demonstration's graph draws its grid in this colour.
    float bodyAlpha = 0.3f;
};
