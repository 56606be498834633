#pragma once
#include <string>

// The program's hold on the X display: whether there is one to open, what happens when the
// connection goes, and whether the window GL draws to still exists.
namespace platform {

// The display GLUT will open: the value of a -display option on the command line, else DISPLAY.
std::string displayName(int argc, char** argv);

// Ends the process with one line on standard error and status 1 when no X display can be opened,
// before anything asks a question or opens a window.
void requireDisplay(int argc, char** argv);

// From now on a lost connection to the X server ends the process with one line on standard error
// and status 1, instead of Xlib's report of the failed request; and an X error saying that the
// window GL draws to no longer exists counts as that window's destruction (see below) instead of
// ending the process. Call once the window is open.
void watchXConnection();

// Whether the window that GL currently draws to has been destroyed from outside the program
// (for instance by `xdotool windowclose`); GLUT itself does not notice. Watches the window from a
// connection of its own; cheap enough to ask on every idle call.
bool currentWindowDestroyed();

}  // namespace platform
