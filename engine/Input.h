#pragma once

// The keyboard and mouse callbacks: the engine's own keys, then every key but q passed on to the
// scene objects; left drags turn the scene or move and resize a panel.
void onKeyboard(unsigned char key, int x, int y);
void onSpecial(int key, int x, int y);
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);
