#pragma once

// The game-mode screen the engine asks for.
constexpr const char* gameModeString = "1024x768:32";

// Switches the screen to game mode. Where the display cannot switch modes (a virtual X server, a
// driver without mode switching) it says so in one line and falls back to a full-screen window:
// the current window when there is one, else a new one. Once that has happened it no longer asks
// for game mode: the answer would be the same, with the toolkit's warning each time.
void enterGameMode();
// Leaves game mode, or the full-screen window that stood in for it.
void leaveGameMode();

// Whether game mode has failed on this display, so a full-screen window stands in for it.
bool fullScreenWindowInstead();
// With a stand-in: switches the window between full screen and the 600 x 600 window.
void toggleFullScreenWindow();
