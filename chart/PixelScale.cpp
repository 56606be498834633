/*
 * Maps an axis value to a pixel between from and to by the axis's fraction, or after holding it
 * within the axis.
 */
#include "chart/PixelScale.h"

#include <algorithm>
#include <cmath>

namespace chart {

double PixelScale::pixel(double v) const
{
    return from + axis.fraction(v) * (to - from);
}

double PixelScale::heldPixel(double v) const
{
    const bool log = axis.logarithmic;
    const double low = log ? std::log10(axis.low) : axis.low;
    const double high = log ? std::log10(axis.high) : axis.high;
    // The magnitude is floored at axis.low before the logarithm, so zero and negatives land at the
    // low end instead of giving -inf or NaN.
    double u = log ? std::log10(std::max(std::fabs(v), axis.low)) : v;
    u = std::clamp(u, low, high);
    return from + (u - low) / (high - low) * (to - from);
}

}  // namespace chart
