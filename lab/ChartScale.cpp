/*
 * Builds chart axes whose limits and ticks are 1, 2 or 5 times a power of ten. niceCeiling rounds
 * a positive value up to such a number; symmetric and time build on it, and logDecades uses whole
 * decades instead.
 */
#include "lab/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace chartscale {

namespace {

// The smallest 1, 2 or 5 x 10^k that is at least x (> 0).
double niceCeiling(double x)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    // Example: x = 0.037 gives power 0.01; 1 and 2 fall short, so 0.05 is returned. The slack
    // keeps an x that rounding lifted just past 0.02 at 0.02.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= x * (1.0 - 1e-12))
            return m * power;
    return 10.0 * power;
}

}  // namespace

Axis symmetric(double maxAbs, double floor)
{
    Axis axis;
    if (!std::isfinite(maxAbs))
        maxAbs = 1e300;
    const double limit = niceCeiling(std::max(std::fabs(maxAbs), floor));
    axis.low = -limit;
    axis.high = limit;
    axis.ticks = {-limit, -limit / 2.0, 0.0, limit / 2.0, limit};
    return axis;
}

Axis time(double tMax, double minimum, int maxTicks)
{
    Axis axis;
    const double high = std::max({tMax, minimum, 1e-9});
    // Example: tMax = 37 and maxTicks = 6 give 37 / 5 = 7.4, so the step is 10. The ticks are 0,
    // 10, 20 and 30, and the axis still ends at 37.
    const double step = niceCeiling(high / std::max(maxTicks - 1, 1));
    axis.low = 0.0;
    axis.high = high;
    for (int k = 0; k * step <= high * (1.0 + 1e-12); ++k)
        axis.ticks.push_back(k * step);
    return axis;
}

Axis logDecades(double lo, double hi, double floor)
{
    Axis axis;
    lo = std::max(lo, floor);
    if (!std::isfinite(hi) || hi > 1e300)
        hi = 1e300;
    hi = std::max(hi, lo);
    // The 1e-9 nudges keep an exact power such as 1e-5 in its own decade. If lo and hi share a
    // decade, b = a + 1, so the range spans at least one decade.
    int a = static_cast<int>(std::floor(std::log10(lo) + 1e-9));
    int b = static_cast<int>(std::ceil(std::log10(hi) - 1e-9));
    if (b <= a)
        b = a + 1;
    axis.low = std::pow(10.0, a);
    axis.high = std::pow(10.0, b);
    const int decades = b - a;
    const int every = decades <= 6 ? 1 : (decades <= 12 ? 2 : 3);
    // Counting down from b always ticks the top decade; with every = 3 the bottom one can be
    // skipped.
    for (int k = b; k >= a; k -= every)
        axis.ticks.insert(axis.ticks.begin(), std::pow(10.0, k));
    return axis;
}

}  // namespace chartscale
