#pragma once
#include "chart/PixelScale.h"

#include <vector>

// Which labelled ticks of an axis keep their label so that no two labels overlap, for the axis laid
// along its pixels and labels of a given extent along it (their height on a y axis, their widths on
// an x axis):
//
//   labels i < j overlap  when  |p_j - p_i| < (e_i + e_j) / 2 + gap,   p = the scale's pixel(tick)
//
// every label centred on its tick. Every label is kept if none overlap; else every 2nd, every 3rd,
// ..., counted from an anchor that always keeps its label: 0 on a linear axis that has a tick there
// (a symmetric axis keeps its ends with it), the top decade on a logarithmic one (as its ticks are
// counted from the top), else the first tick. The ticks themselves and the grid stay.
namespace chart {

// One flag per tick of scale.axis: whether its label is drawn. `extents` holds one extent per tick.
std::vector<bool> labelsKept(const PixelScale& scale, const std::vector<double>& extents, double gap);

}  // namespace chart
