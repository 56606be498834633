#pragma once

namespace platform {

// How many of the window's pixels make one pixel of the screen's layout, which text and other
// measures meant to be read are given in. 1 on the desktop, whose windows are measured in the
// screen's own pixels; in a page, the canvas's drawing buffer over its size on the page (the
// device's pixel ratio, at most 2), so that a phone drawn at ratio 2 shows text of the same size
// as a screen at ratio 1.
double pixelRatio();

}  // namespace platform
