#pragma once
#include <functional>
#include <string>
#include <vector>

// A chart's legend laid out in columns side by side above the plot: each column starts after the
// widest title of the one before, a swatch, the title and a gap. Of a list of arrangements (a
// face for the text with its row height, a number of columns, long or short titles), the first
// whose legend fits the width and leaves the plot at least half of the height is taken; no title
// is ever cut. Widths come from the caller's font, so the arithmetic needs no drawing.
namespace chart {

struct LegendTitle {
    std::string full;   // "Semi-implicit Euler"
    std::string brief;  // "euler"
};

struct LegendArrangement {
    int face = 0;        // the caller's font, as its width function knows it
    float row = 22.0f;   // baseline to baseline
    int columns = 1;
    bool brief = false;  // the short titles
};

struct LegendLayout {
    LegendArrangement arrangement;
    std::vector<float> columnX;  // each column's left edge, then the edge after the last
    int rows = 0;
    float height() const { return arrangement.row * static_cast<float>(rows) + 16.0f; }
    const std::string& titleOf(const LegendTitle& t) const { return arrangement.brief ? t.brief : t.full; }
};

constexpr float legendSwatch = 34.0f;  // a sample of the line, long enough for its pattern, and the room after it
constexpr float legendGap = 14.0f;     // after a column's widest title

using TextWidth = std::function<int(int face, const std::string& text)>;

// The legend of `titles` from `left`, within `right` and with at most half of `height` for itself;
// the last arrangement when none fits.
LegendLayout arrangeLegend(const std::vector<LegendTitle>& titles, const std::vector<LegendArrangement>& arrangements,
                           float left, float right, float height, const TextWidth& width);

}  // namespace chart
