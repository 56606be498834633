#pragma once
#include <cstddef>
#include <vector>

// A polyline drawn in pixels thinned to the vertices that shape it: a vertex is dropped when the
// line drawn without it stays within `tolerance` pixels of it (Douglas and Peucker's rule). A
// software GL sets up every segment of a wide line on its own, and the lab's curves are sampled far
// more densely than a pixel needs: a phase path's ring of a few hundred pixels comes in hundreds of
// segments, where thirty or so within a quarter of a pixel draw the same ring.
namespace chart {

struct PixelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The indices of the vertices kept, in order; the first and the last are always kept. Points that
// are not finite are kept, and so are their neighbours: a line broken there stays whole up to the
// break on either side.
std::vector<std::size_t> thinPolyline(const std::vector<PixelPoint>& points, float tolerance);

}  // namespace chart
