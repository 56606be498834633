#pragma once
#include "chart/Axis.h"

// An axis laid along a line of pixels: where a value is drawn. The one mapping the lab's chart
// and the study's SVG plots share,
//
//     pixel(v) = from + fraction(v) (to - from),
//
// fraction as Axis::fraction has it (0 at the axis's low end, 1 at its high end, by the logarithm
// on a logarithmic axis); `to` may lie before `from` (a y axis drawn upwards on a screen whose y
// runs down).
namespace chart {

struct PixelScale {
    Axis axis;
    double from = 0.0;  // the pixel of axis.low
    double to = 1.0;    // the pixel of axis.high

    double pixel(double v) const;
    // The same with v held within the axis, for a drawing that cannot clip: beyond an end it
    // stays at that end; on a logarithmic axis v is taken as its magnitude, and anything below
    // the low end (zero among it) lies at the low end.
    double heldPixel(double v) const;
};

}  // namespace chart
