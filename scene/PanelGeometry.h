#pragma once

// The measures every panel shares, without GL: the layouts that place panels use them as the
// panels that draw themselves do.

// Height of every panel's title strip, which lies above its body, in pixels.
constexpr int titleStripHeight = 15;
// Width of the bands along a panel's left and right edges that resize it rather than move it.
constexpr int panelEdgeBand = 3;

// A rectangle in pixels, origin at the top-left corner (of the window, or of a panel for what it
// draws), y downwards.
struct PanelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};
