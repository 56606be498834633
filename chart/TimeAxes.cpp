/*
 * Builds the error and angle axes from the magnitudes a chart shows, through Axis's builders.
 */
#include "chart/TimeAxes.h"

#include <cmath>

namespace chart {

Axis errorAxis(double largestMagnitude, double smallestNonzero, bool logarithmic)
{
    // HUGE_VAL as smallest and 0 as largest mean nothing was found; they become 1e-16 and 1e-15.
    if (logarithmic)
        return logDecades(smallestNonzero == HUGE_VAL ? 1e-16 : smallestNonzero,
                          largestMagnitude > 0.0 ? largestMagnitude : 1e-15);
    return symmetric(largestMagnitude, 1e-9);
}

Axis angleAxis(double largestMagnitude)
{
    constexpr double pi = 3.14159265358979323846;
    const Axis fitted = symmetric(largestMagnitude, 0.01);
    // A swing reaching pi or more gives the fixed -pi..pi axis.
    return fitted.high < pi ? fitted : linear(-pi, pi, 1.0);
}

}  // namespace chart
