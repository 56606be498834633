#pragma once
#include "lab/model/Settings.h"

#include <array>

// What the time chart says in each of its quantities and scales, without GL: its title, longest
// first (the panel shows the first that fits its strip), and the name of its y axis. Against the
// reference solution (friction or the drive on) the energy error is the distance from the
// reference's energy at the same time and the angle is the reference's, and the words say so; the
// angle's titles name the window the chart shows (chartcolumns::angleWindow).
namespace timechart {

struct Wording {
    std::array<const char*, 3> titles;
    const char* yName;
};

Wording wordingOf(ChartQuantity quantity, bool logarithmic, bool reference);

}  // namespace timechart
