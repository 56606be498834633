#pragma once
#include "chart/PolylineThinner.h"
#include "pendulum/LinePattern.h"

#include <vector>

// A method's line drawn in its pattern (LinePattern.h) with GL, in panel pixels (y down): the
// dashes the chart core lays along the line (chart/LinePath.h) go down as plain segments, since
// the browser's GL has no line stipple and the same picture must come out on both; the marks as
// filled shapes, each on a white rim so that it reads over other lines.
namespace patternline {

struct Pen {
    LinePattern pattern;
    float width = 2.0f;   // the line's
    float lengths = 1.0f; // the pattern's lengths and marks are those of LinePattern.h times this
    unsigned rgb = 0;
    float alpha = 1.0f;
};

// A pen whose pattern is scaled for its width.
Pen pen(const LinePattern& pattern, float width, unsigned rgb, float alpha = 1.0f);

// One run of a line, carrying the pattern on from `travelled` (0 at the line's start; on return
// where the run ends), in one draw.
void draw(const std::vector<chart::PixelPoint>& run, const Pen& pen, float& travelled);
// The same with an opacity per point, taken along the segments between them (a path fading into
// the past); `alphas` holds one per point of `run`.
void draw(const std::vector<chart::PixelPoint>& run, const std::vector<float>& alphas, const Pen& pen,
          float& travelled);

// The pen's marks along a run (none for a pattern without them), carried on as the dashes are; with
// `alphas`, each as opaque as the line where it sits.
void marks(const std::vector<chart::PixelPoint>& run, const Pen& pen, float& travelled,
           const std::vector<float>* alphas = nullptr);

// A short sample of the line from x0 to x1 at height y with a mark in its middle: the swatch of a
// legend or of the table.
void sample(float x0, float x1, float y, const Pen& pen);

}  // namespace patternline
