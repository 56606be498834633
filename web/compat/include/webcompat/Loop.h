#pragma once
// The browser build's frame loop, for the platform code that ends the program.
#ifdef __cplusplus
extern "C" {
#endif

// Stops the frame loop and drops every GLUT callback: nothing of the program runs afterwards.
void webcompat_stop(void);

#ifdef __cplusplus
}
#endif
