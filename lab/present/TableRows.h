#pragma once
#include "lab/present/TextStyle.h"

#include <string>

// The numbers panel's lines, without GL: three status lines, the headings, a row per method shown
// and the exact motion, and below them the line of the last message. A body too low for every row
// first closes the lines up a little; then the rows it has no room for are hidden, a window of them
// shown from where the user scrolled to, and a line after them says how many are hidden.
namespace tablerows {

constexpr int statusLines = 3;
constexpr float headingGap = 4.0f;    // below the headings, at scale 1
constexpr float messageRoom = 30.0f;  // the message's line at the bottom, below the last row

// The body height that shows every line of `rows` rows at the style's line height.
int bodyWanted(const TextStyle& style, int rows);

struct Fit {
    float line = 0.0f;       // baseline to baseline
    int first = 0;           // the first row shown
    int shown = 0;           // rows shown from `first`
    int above = 0;           // rows hidden above them
    int below = 0;           // and below them
    bool countLine = false;  // a line after the rows saying how many are hidden
};

// The lines of a body `bodyHeight` pixels high holding `rows` rows, scrolled to row `first` (kept
// within the rows).
Fit fit(const TextStyle& style, int bodyHeight, int rows, int first);

// What the line after the rows says: "3 more rows (wheel)", "2 rows above, 1 below (wheel)".
std::string countText(const Fit& fit);

}  // namespace tablerows
