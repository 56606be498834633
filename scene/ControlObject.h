#pragma once
#include "scene/PanelGeometry.h"

class SceneObject;

// Base of the draggable 2D panels drawn over the scene, in window pixels with the origin at the
// top-left corner. A panel is its frame: the title strip on top, the body of `height` pixels
// below it, and the edge bands that resize it; its hit test knows these parts. The scene
// manager's overlay layer keeps the panels' order and asks their hit tests.
class ControlObject {
public:
    explicit ControlObject(SceneObject* content);
    virtual ~ControlObject();

    virtual void draw() = 0;

    // 1 when (cx, cy) lies over the panel, 0 otherwise. Chooses dragMode and the cursor shape:
    // the edge bands at the left and right resize, the rest moves.
    int hitTest(int cx, int cy);

    // The title strip and the body together, the strip alone, the body alone.
    PanelRect frame() const { return {x, y, width, stripHeight + height}; }
    PanelRect titleStrip() const { return {x, y, width, stripHeight}; }
    PanelRect body() const { return {x, y + stripHeight, width, height}; }

    SceneObject* content;  // draws the panel body through drawPanel; not owned
    int panelMode = 0;     // passed unchanged to drawPanel
    int x = 0;             // left edge
    int y = 0;             // top edge
    int width = 0;
    int height = 0;        // body height, below the title strip
    int stripHeight = titleStripHeight;  // a panel whose title grows with its text sets its own
    int highlight;         // 0 normal, 1 hovered, 2 dragged
    int dragMode;          // 0 move, 1 right edge, 2 left edge
};
