#pragma once

// Ends the process, with status 0, when the window it draws to has been destroyed from outside
// (GLUT notices only a close through the window manager): otherwise the idle loop would go on
// ticking a scene that has nowhere to go. Called on every idle call.
void endIfWindowDestroyed();
