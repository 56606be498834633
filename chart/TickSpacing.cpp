/*
 * Chooses which tick labels to draw by trying strides 1, 2, 3 and so on, and for the first stride
 * under which every pair of neighbouring labels clears the gap, keeping every tick that stride
 * reaches from the anchor. The anchor is the last tick on a logarithmic axis, the first tick near
 * 0 on a linear one, else tick 0.
 */
#include "chart/TickSpacing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace chart {

namespace {

std::size_t anchorOf(const Axis& axis)
{
    const std::vector<double>& ticks = axis.ticks;
    if (axis.logarithmic)
        return ticks.size() - 1;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (std::fabs(ticks[i]) <= 1e-9 * std::max(std::fabs(axis.step), 1e-300))
            return i;
    return 0;
}

}  // namespace

std::vector<bool> labelsKept(const PixelScale& scale, const std::vector<double>& extents, double gap)
{
    const std::vector<double>& ticks = scale.axis.ticks;
    const std::size_t n = ticks.size();
    std::vector<bool> kept(n, false);
    if (n == 0 || extents.size() != n)
        return kept;
    const std::size_t anchor = anchorOf(scale.axis);
    for (std::size_t stride = 1; stride <= n; ++stride) {
        bool clear = true;
        long previous = -1;
        // from the first tick the stride reaches from the anchor, in order along the axis
        for (std::size_t i = anchor % stride; i < n && clear; i += stride) {
            if (previous >= 0) {
                const std::size_t p = static_cast<std::size_t>(previous);
                const double apart = std::fabs(scale.pixel(ticks[i]) - scale.pixel(ticks[p]));
                clear = apart >= (extents[i] + extents[p]) / 2.0 + gap;
            }
            previous = static_cast<long>(i);
        }
        if (clear) {
            for (std::size_t i = anchor % stride; i < n; i += stride)
                kept[i] = true;
            return kept;
        }
    }
    kept[anchor] = true;
    return kept;
}

}  // namespace chart
