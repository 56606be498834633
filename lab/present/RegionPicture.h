#pragma once
#include "lab/present/StabilityRegions.h"

#include <vector>

// The stability regions as one picture, composited on the CPU when they are made: the Runge-Kutta
// methods' cells filled faintly (the fainter the more of them overlap, at most 0.2 opaque, so that
// every outline shows through), then their outlines two pixels wide, then the splitting methods'
// stretches as bars four pixels wide beside the imaginary axis, one six pixels right of the
// other, each in its method's colour and laid over the others in their order. A frame then draws
// one textured square, where a software GL would blend each region's cells and outline anew every
// frame (a dozen layers over the plot).
//
// A pixel takes a cell's fill when its centre lies in that cell; an outline covers the pixels whose
// centres lie within a pixel of a boundary segment on both axes. Premultiplied RGBA, rows from the
// top, transparent where nothing is; it goes over the panel with "one, one minus source alpha".
namespace stability {

struct RegionPicture {
    int side = 0;  // pixels, square
    std::vector<unsigned char> rgba;
};

RegionPicture regionPicture(const Regions& regions, int side);

}  // namespace stability
