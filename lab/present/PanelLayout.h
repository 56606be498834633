#pragma once
#include "scene/PanelGeometry.h"

// Where the lab's panels go in a window of a given size, without GL: the error chart top left,
// the phase portrait top right with the swinging bobs between them, the numbers across the
// bottom. Everything is derived from the window's size, so the panels fit and do not overlap from
// 640 x 480 up to a full screen; below that they still lie inside the window.
namespace panellayout {

// Each panel's frame in window pixels (origin top left): its title strip from the top, its body
// below, `height` the two together (as ControlObject::frame() has it).
struct Layout {
    PanelRect chart, phase, table;
};

constexpr int margin = 10;    // from the window's sides
constexpr int top = 25;       // below the frame-rate line
constexpr int bottomGap = 6;  // below the numbers
constexpr int gap = 8;        // between the top panels and the numbers

// tableBody: the height the numbers would like for their rows; they get it when the window has
// room, and never more than about half of the window's height.
Layout layout(int windowWidth, int windowHeight, int tableBody);

// A panel the user placed, after the window went from (oldWidth, oldHeight) to the new size: it
// keeps its size and where it lay in the room the window left around it (at the right edge stays
// at the right edge, half way stays half way).
PanelRect rescaled(const PanelRect& placed, int oldWidth, int oldHeight, int newWidth, int newHeight);

}  // namespace panellayout
