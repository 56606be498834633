#pragma once

// The whole-pixel box (x, y, width, height, from the bottom left) that holds the window
// rectangle [left, right] x [bottom, top] widened by `margin` pixels on each side, cut to the
// viewport. Its width or height is 0 where nothing of it lies in the viewport.
void windowBoxAround(double left, double right, double bottom, double top, double margin,
                     const int viewport[4], int box[4]);
