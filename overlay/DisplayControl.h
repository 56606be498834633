#pragma once
#include "scene/ControlObject.h"

// What a panel shows, drawn into the rectangles the panel gives it, in the panel's own frame
// (origin at its top-left corner, y downwards): its title strip and its body. The panel has set
// the body's white as the current colour and clips the drawing to its frame.
class PanelContent {
public:
    virtual ~PanelContent() = default;
    virtual void drawContent(const PanelRect& strip, const PanelRect& body) = 0;
};

// A draggable 2D panel over the scene: a one-pixel frame, a translucent title strip and a
// translucent white body in which its content draws itself, clipped to the panel. The frame and
// strip colours show whether the cursor hovers over the panel or drags it.
//
// The panel owns the clip planes: the first `framePlanes` keep its content inside it, and a
// content that needs more asks for them with contentPlane, so no two drawings share a plane.
class DisplayControl : public ControlObject {
public:
    DisplayControl(SceneObject* content, int x, int y, int width, int height, int panelMode);
    // A panel whose content is given its rectangles (panelMode 0, no scene object).
    DisplayControl(PanelContent* content, int x, int y, int width, int height);

    void draw() override;

    // The clip planes the frame uses, from GL_CLIP_PLANE0 on.
    static constexpr int framePlanes = 4;
    // The content's own clip planes: GL_CLIP_PLANE0 + framePlanes + k, for k from 0 to
    // contentPlanes - 1 (GL has at least six).
    static constexpr int contentPlanes = 2;
    static unsigned contentPlane(int k);

    // Opacity of the white body; the demonstration's graph draws its grid in this colour.
    float bodyAlpha = 0.3f;

protected:
    // Draws what the body holds, in the panel's own frame: origin at its top-left corner, y
    // downwards, the body from titleStripHeight to titleStripHeight + height. The clip planes and
    // the scissor test are on, and the body's white the current colour. By default the content's
    // drawPanel or drawContent.
    virtual void drawBody();

private:
    PanelContent* contentDrawn = nullptr;
};
