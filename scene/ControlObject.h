#pragma once

class SceneObject;

// Base of the draggable 2D panels drawn over the scene, in window pixels with the origin at the
// top-left corner. A title strip 15 pixels high lies above the body of `height` pixels.
class ControlObject {
public:
    explicit ControlObject(SceneObject* content);
    virtual ~ControlObject();

    virtual void draw() = 0;

    // 1 when (cx, cy) lies over the panel, 0 otherwise. Chooses dragMode and the cursor shape:
    // the 3-pixel bands at the left and right edges resize, the rest moves.
    int hitTest(int cx, int cy);

    SceneObject* content;  // draws the panel body through drawPanel; not owned
    int panelMode = 0;     // passed unchanged to drawPanel
    int x = 0;             // left edge
    int y = 0;             // top edge
    int width = 0;
    int height = 0;        // body height, below the title strip
    int highlight;         // 0 normal, 1 hovered, 2 dragged
    int dragMode;          // 0 move, 1 right edge, 2 left edge
};
