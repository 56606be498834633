#pragma once
// The browser build's frame loop and canvas, for the engine's platform code.
#ifdef __cplusplus
extern "C" {
#endif

// Asks the page a yes/no question (window.pendulumAsk, a promise of true for Yes; else the
// browser's confirm) and waits for the answer; 1 for Yes. The program's start waits with it, so
// it is built to be suspended (the toolchain's asynchronous mode).
int webcompat_askYesNo(const char* caption, const char* text);

// Ends the program in the page: stops the frame loop, drops every GLUT callback (nothing of the
// program runs afterwards) and tells the page (window.pendulumExit(status)).
void webcompat_end(int status);

// After the first `draws` draws of every frame the browser's renderer is set to work on them (see
// the layer's EarlyStart); 0, at start, never. The program says how many: the layer knows no
// program's frame.
void webcompat_setEarlyStart(int draws);

// The canvas's drawing buffer over its size on the page: min(devicePixelRatio, 2) while the
// canvas follows its box on the page (<canvas data-fill>), else 1 (its buffer is its size).
double webcompat_pixelRatio(void);

#ifdef __cplusplus
}
#endif
