#pragma once
#include "lab/model/Settings.h"
#include "lab/present/TextStyle.h"
#include "scene/PanelGeometry.h"

// Where the lab's panels go in a window of a given size, without GL, for the text the window
// draws (see TextStyle).
//
// Beside the bobs: the error chart top left, the phase portrait top right with the swinging bobs
// between them, the numbers across the bottom, as long as the window lies wide (at least as wide as
// high) and each panel there is wide and high enough for its text. A window without room for that
// (upright, narrow, or its text set large) keeps its upper part for the bobs and shows the panels
// one at a time below them, full width, the panels setting (key V) choosing which: with "all", as
// many as fit one above the other (the chart, the numbers, the phase portrait, in that order), the
// others one key away. A setting of one panel shows that panel alone below the bobs in any window.
namespace panellayout {

// A panel's frame in window pixels (origin top left): its title strip from the top, its body below,
// `height` the two together (as ControlObject::frame() has it). A panel not shown is drawn nowhere.
struct Place {
    PanelRect frame;
    int strip = titleStripHeight;
    bool shown = true;
};

struct Layout {
    Place chart, phase, table;
    PanelRect bobs;           // kept clear of panels: where the bobs swing
    bool besideBobs = false;  // the three panels around the bobs
};

constexpr int top = 25;  // below the frame-rate line, whose text does not grow

// tableRows: the rows of the numbers (methods shown and the exact motion); they get the height
// their rows want when the window has room, and never more than about half of the window's
// height. shown: the panels setting.
Layout layout(int windowWidth, int windowHeight, const TextStyle& style, int tableRows, PanelsShown shown);

// A panel the user placed, after the window went from (oldWidth, oldHeight) to the new size: it
// keeps its size and where it lay in the room the window left around it (at the right edge stays
// at the right edge, half way stays half way).
PanelRect rescaled(const PanelRect& placed, int oldWidth, int oldHeight, int newWidth, int newHeight);

}  // namespace panellayout
