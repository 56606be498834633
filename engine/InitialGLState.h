#pragma once

// The state every window starts from; also run again after entering game mode.
void applyInitialGLState();
