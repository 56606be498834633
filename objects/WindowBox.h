#pragma once

// A rectangle of whole window pixels, counted from the bottom left as GL counts them.
struct WindowBox {
    int x, y, width, height;
};

// The window rectangle around the points added so far; it holds nothing until the first.
struct WindowBounds {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    void add(double x, double y);
};

// The box that holds `bounds` widened by `margin` pixels on each side, cut to the viewport
// (x, y, width, height). Where nothing of it lies in the viewport (or it holds nothing), its width
// or height is 0 and its corner still lies in the viewport.
WindowBox windowBoxAround(const WindowBounds& bounds, double margin, const WindowBox& viewport);
