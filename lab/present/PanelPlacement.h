#pragma once
#include "scene/PanelGeometry.h"

// Where a panel may be: its whole title strip inside the window vertically, and
// at least `visibleWidth` pixels of it (or all of it, if narrower) inside horizontally, so that it
// can always be grabbed again. A window too small for that keeps the strip's top-left corner on
// screen.
struct PanelPlacement {
    static constexpr int visibleWidth = 60;

    // Moves (x, y) the least distance that makes a panel of `width` with a title strip `strip`
    // pixels high reachable in the window.
    static void keepReachable(int& x, int& y, int width, int windowWidth, int windowHeight,
                              int strip = titleStripHeight);
};
