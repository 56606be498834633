#pragma once

// Something drawn over the scene that is not a panel: no frame, no title strip, never moved or
// resized by a drag, never put on top of the panels by a click. The scene manager draws the items
// after the panels, in the order they were added; an item that answers `takes` for a point gets
// the press there (when no panel is under it) and the drag that follows.
class OverlayItem {
public:
    virtual ~OverlayItem() = default;

    // In window pixels (beginOverlay); called once per frame after every panel.
    virtual void drawOverlay() = 0;

    // Whether a press at (x, y) is for this item. The default takes none.
    virtual bool takes(int /*x*/, int /*y*/) const { return false; }
    // Whether the cursor, not pressed, lies over it (it may show that it can be picked up).
    virtual void hover(bool /*over*/) {}
    virtual void press(int /*x*/, int /*y*/) {}
    virtual void drag(int /*x*/, int /*y*/) {}
    virtual void release() {}
};
