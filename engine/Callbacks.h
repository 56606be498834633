#pragma once

// The GLUT callbacks and what they share.
void onDisplay();
void onIdle();
void onReshape(int width, int height);
void onSpecial(int key, int x, int y);
void onKeyboard(unsigned char key, int x, int y);
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);

// display, idle, reshape, special keys, keyboard, mouse, motion, passive motion
void registerCallbacks();
// One simulation tick of every scene object.
void advanceScene();
// Closes the frame-rate window when the previous frame ended more than 1000 ms after it began.
void updateFrameRate();
// The state every window starts from; also run again after entering game mode.
void applyInitialGLState();
