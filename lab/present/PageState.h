#pragma once
#include "lab/model/LabState.h"

#include <string>

// What a page beside the lab shows and sets with its own controls (buttons and sliders): the
// lab's state as one JSON object, and the settings the sliders make. No GL; the browser build
// exports these (see web/PageControlsWeb.cpp).
namespace pagestate {

// {"methods":[{"name","title","key","colour","shown"},...] in the method table's order,
//  "exact","paused","h","speed","theta0","amplitude","side","gravity","planet",
//  "planets":[{"name","gravity"},...],"length","time","chart" ("energy", "angle" or
//  "angle-error", as the C key steps), "friction" (1/s), "drive", "section" (the Poincaré section
//  asked for: the P key), "cloud","cloudPoints" (each method's, thinned or not), and the ranges: "hMin","hMax","speedMin",
//  "speedMax","amplitudeMin","amplitudeMax","lengthMin","lengthMax"}. theta0 is the start in
// degrees from the upward vertical, as the keys move it; amplitude is the same start from the
// hanging position, on the side "right" or "left".
std::string json(const LabState& lab);

// Sets "theta0" (degrees from the upward vertical), "amplitude" (degrees from the hanging
// position, on the present side), "gravity" (one of the planets' values) or "length" (a multiple
// of the length keys' half unit within the range). Each restarts the runs, as the keys do. False,
// with the lab unchanged, for an unknown name or a value out of range or not finite.
bool set(LabState& lab, const std::string& name, double value);

}  // namespace pagestate
