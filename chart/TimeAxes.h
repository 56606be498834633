#pragma once
#include "chart/Axis.h"

// The value axes of a chart against time, fitted to what it shows.
namespace chart {

// A relative error: whole decades from the smallest nonzero magnitude to the largest on a
// logarithmic scale, else symmetric about 0 and at least +-1e-9 (round-off stays flat). Nothing
// finite at all (a run that blew up) gives the widest.
Axis errorAxis(double largestMagnitude, double smallestNonzero, bool logarithmic);

// An angle from the lowest point, in rad: symmetric and at least +-0.01 to fit the swing, and
// never more than the whole turn, -pi..pi with a tick every radian.
Axis angleAxis(double largestMagnitude);

}  // namespace chart
