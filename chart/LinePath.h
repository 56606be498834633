#pragma once
#include "chart/PolylineThinner.h"

#include <array>
#include <vector>

// A line's pattern laid along its arc length, in pixels: the stretches a dash pattern draws and the
// places its marks go. The lab draws the stretches with GL (the browser's GL has no line stipple)
// and the study tool puts its marks where these say, so both programs space them alike.
//
// A pattern is on, off, on, off lengths repeated from where the line starts; a line broken into
// several runs (where an angle wraps round) carries the pattern on across the breaks through the
// `travelled` distance the caller keeps between runs.
namespace chart {

using DashLengths = std::array<float, 4>;  // on, off, on, off; all 0: solid

// The stretches of `line` the pattern draws, each a polyline of at least two points. A solid
// pattern gives the line itself. `travelled` is the distance along the pattern at the line's
// start, and on return at its end.
std::vector<std::vector<PixelPoint>> dashes(const std::vector<PixelPoint>& line, const DashLengths& pattern,
                                            float& travelled);

// Points along `line` every `spacing` pixels of its length, the first at `spacing` / 2 from the
// start of everything drawn; `travelled` as for dashes.
std::vector<PixelPoint> marksAlong(const std::vector<PixelPoint>& line, float spacing, float& travelled);

}  // namespace chart
