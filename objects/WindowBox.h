#pragma once

// A rectangle of whole window pixels, counted from the bottom left as GL counts them.
struct WindowBox {
    int x, y, width, height;
};

// The box that holds the window rectangle [left, right] x [bottom, top] widened by `margin`
// pixels on each side, cut to the viewport (x, y, width, height). Its width or height is 0 where
// nothing of it lies in the viewport.
WindowBox windowBoxAround(double left, double right, double bottom, double top, double margin,
                          const WindowBox& viewport);
