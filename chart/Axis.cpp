/*
 * Builds chart axes. niceStep rounds a wanted tick spacing to 1, 2 or 5 times a power of ten, and
 * multiplesIn lists a step's multiples inside a range; linear, symmetric and fromZero combine the
 * two. logarithmic labels decades at a stride from decadeStride, and logDecades widens a range to
 * whole decades before calling it.
 */
#include "chart/Axis.h"

#include <algorithm>
#include <cmath>

namespace chart {

double Axis::fraction(double v) const
{
    // With low = 1 and high = 100, v = 10 gives 0.5.
    if (logarithmic)
        return (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
    return (v - low) / (high - low);
}

double niceStep(double raw, Rounding rounding)
{
    // power is the decade at or below raw: raw = 0.37 gives 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    if (rounding == Rounding::up) {
        // The 1e-12 slack keeps a raw that is already nice from being pushed up by round-off: 0.2
        // stays 0.2, 0.37 gives 0.5, 7 falls through to 10.
        for (double m : {1.0, 2.0, 5.0})
            if (m * power >= raw * (1.0 - 1e-12))
                return m * power;
        return 10.0 * power;
    }
    double step = power;
    // Compares ratios by their logarithms: raw = 3.3 is nearer to 5 (ratio 1.52) than to 2 (1.65).
    for (double m : {2.0, 5.0, 10.0})
        if (std::fabs(std::log(m * power / raw)) < std::fabs(std::log(step / raw)))
            step = m * power;
    return step;
}

std::vector<double> multiplesIn(double lo, double hi, double step)
{
    std::vector<double> out;
    // The 1e-9 margin, in units of step, counts ends that are multiples up to round-off: -1..1
    // with step 0.5 gives -1, -0.5, 0, 0.5, 1.
    const long first = std::lround(std::ceil(lo / step - 1e-9));
    const long last = std::lround(std::floor(hi / step + 1e-9));
    for (long i = first; i <= last; ++i)
        out.push_back(static_cast<double>(i) * step);
    return out;
}

Axis linear(double low, double high, double step)
{
    Axis axis;
    axis.low = low;
    // An empty or reversed range becomes low..low + 1.
    axis.high = high > low ? high : low + 1.0;
    axis.step = step > 0.0 ? step : niceStep((axis.high - axis.low) / 6.0, Rounding::nearest);
    axis.ticks = multiplesIn(axis.low, axis.high, axis.step);
    return axis;
}

Axis symmetric(double maxAbs, double floor)
{
    if (!std::isfinite(maxAbs))
        maxAbs = 1e300;
    // maxAbs = 3.2 gives limit 5, ticks -5, -2.5, 0, 2.5, 5.
    const double limit = niceStep(std::max(std::fabs(maxAbs), floor), Rounding::up);
    return linear(-limit, limit, limit / 2.0);
}

Axis fromZero(double high, double minimum, int maxTicks)
{
    // high = 7 with maxTicks = 6 gives step niceStep(1.4, up) = 2 and ticks 0, 2, 4, 6.
    const double top = std::max({high, minimum, 1e-9});
    return linear(0.0, top, niceStep(top / std::max(maxTicks - 1, 1), Rounding::up));
}

int decadeStride(double decades, int maxSteps)
{
    return std::max(1, static_cast<int>(std::ceil(decades / std::max(maxSteps, 1) - 1e-9)));
}

Axis logarithmic(double low, double high, const LogTicks& how)
{
    Axis axis;
    axis.logarithmic = true;
    axis.low = low;
    axis.high = high > low ? high : low * 10.0;
    const double lo = std::log10(axis.low);
    const double hi = std::log10(axis.high);
    const double span = hi - lo;
    // A span of 5.3 decades counts as 6; with maxSteps 2 the stride is 3.
    const int stride = decadeStride(std::ceil(span), how.maxSteps);
    const int anchor = how.fromTop ? static_cast<int>(std::floor(hi + 1e-9)) : 0;
    for (int e = static_cast<int>(std::floor(lo)); e <= hi + 1e-9; ++e) {
        for (int m = 1; m <= 9; ++m) {
            const double u = e + std::log10(static_cast<double>(m));
            if (u < lo - 1e-9 || u > hi + 1e-9)
                continue;
            const double value = m * std::pow(10.0, e);
            const bool decade = m == 1 && (e - anchor) % stride == 0;
            const bool half = how.subdivide && span < 2.5 && (m == 2 || m == 5);
            if (decade || half)
                axis.ticks.push_back(value);
            else if (span <= 8.0)
                axis.minorTicks.push_back(value);
        }
    }
    return axis;
}

Axis logDecades(double lo, double hi, double floor)
{
    lo = std::max(lo, floor);
    if (!std::isfinite(hi) || hi > 1e300)
        hi = 1e300;
    hi = std::max(hi, lo);
    // lo = 0.003 and hi = 40 give 10^-3..10^2; b is at least a + 1, so the axis spans a decade or
    // more.
    const int a = static_cast<int>(std::floor(std::log10(lo) + 1e-9));
    const int b = std::max(static_cast<int>(std::ceil(std::log10(hi) - 1e-9)), a + 1);
    LogTicks how;
    how.maxSteps = 6;
    how.fromTop = true;
    return logarithmic(std::pow(10.0, a), std::pow(10.0, b), how);
}

}  // namespace chart
