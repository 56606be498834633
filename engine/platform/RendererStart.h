#pragma once

namespace platform {

// Where the GL holds a frame's drawing back until the frame is shown (the browser's software
// renderer), it can be set to work on the first `draws` draws of every frame while the program
// issues the rest: the draws that fill most of the window's pixels, which a program knows and the
// GL does not. 0 (at start) never does so. The desktop's GL draws as it is told: nothing to do.
void startRendererAfter(int draws);

}  // namespace platform
