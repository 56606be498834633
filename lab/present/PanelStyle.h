#pragma once
#include "lab/model/Settings.h"

// What the theme sets in the panels, in pixels and opacities, without GL. The high-contrast theme
// is for a projector in a lit room, which washes out thin lines, pale colours and the room showing
// through the panels: the panels are opaque, the methods' lines and marks half as wide again, the
// Poincaré section's dots larger, the grid and the axes darker, and an old stretch of a path in the
// portrait fades less.
struct PanelStyle {
    float bodyOpacity;   // the panels' white over the room
    float methodLine;    // a method's line in the chart, the portrait, the legend and the table
    float methodEdge;    // the pale edge beneath it that keeps it in sight over another's band
    float exactLine;     // the exact motion's (the reference's) line in the chart
    float orbitLine;     // the exact orbit in the portrait
    float gridAlpha;     // the chart's grid lines
    float axisAlpha;     // the portrait's axes and separatrix
    float oldestAlpha;   // a portrait path's oldest point; its newest is 0.9
    int sectionDot;      // a Poincaré section dot's side (odd), inside its white rim
    float nowMark;       // half the side of the square where a method is now, in the portrait
};

PanelStyle panelStyle(Theme theme);
