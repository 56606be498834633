#pragma once

namespace webcompat {

// A frame begins: after its first `draws` draws the browser's renderer is set to work on them
// while the page issues the rest of the frame. Draws into the layer's own framebuffers count too;
// where the last of them goes into one, nothing is started in that frame.
//
// The browser's WebGL keeps a frame's drawing on its software renderer until the frame is shown
// or read, and a flush alone is held back while the renderer's pass over the window is open. The
// page issued the whole frame while the renderer waited, then waited while the renderer drew it.
// A flush followed by a copy of one window pixel into a texture of the layer's own ends that pass,
// and the held flush then goes through. Neither changes what is drawn; the texture bound where the
// copy went is bound again after it.
void frameBegins(int draws);

}  // namespace webcompat
