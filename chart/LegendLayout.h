#pragma once
#include <functional>
#include <string>
#include <vector>

// A chart's legend laid out in columns, above the plot or beside it: each column starts after the
// widest title of the one before, a swatch, the title and a gap. Of a list of arrangements (a face
// for the text with its row height, a number of columns or as many as the width holds, the full or
// the brief titles or the marks, above or beside), the first whose legend fits the chart's body and
// leaves the plot its least is taken; when none does there is no legend, never a plot squeezed out
// by it. No title is ever cut. Widths come from the caller's font, so the arithmetic needs no
// drawing.
namespace chart {

struct LegendTitle {
    std::string full;   // "Semi-implicit Euler"
    std::string brief;  // "euler"
    std::string mark;   // "SIE" (see markTitles)
};

enum class LegendWording { full, brief, mark };
enum class LegendPlace { above, beside };

struct LegendArrangement {
    int face = 0;        // the caller's font, as its width function knows it
    float row = 22.0f;   // baseline to baseline
    int columns = 1;     // 0: as many as the width holds, all as wide as the widest title
    LegendWording wording = LegendWording::full;
    LegendPlace place = LegendPlace::above;
};

// The chart's body and what the plot must keep of it, in pixels.
struct LegendRoom {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // the body
    float plotWidth = 0.0f;   // the least the plot keeps beside a legend, its labels included
    float plotHeight = 0.0f;  // and below one
    float swatch = 22.0f;     // a swatch and the room after it
    float gap = 14.0f;        // after a column's widest title
    float inset = 10.0f;      // from the body's side to the first column
    float padding = 16.0f;    // below the last row
};

struct LegendLayout {
    LegendArrangement arrangement;
    bool shown = false;          // an arrangement fitted
    std::vector<float> columnX;  // each column's left edge, then the edge after the last
    int rows = 0;
    float padding = 0.0f;
    // Above: the band the legend takes from the top of the body; beside: the height of its rows.
    float height() const { return shown ? arrangement.row * static_cast<float>(rows) + padding : 0.0f; }
    int columns() const { return static_cast<int>(columnX.size()) - 1; }
    const std::string& titleOf(const LegendTitle& t) const;
};

using TextWidth = std::function<int(int face, const std::string& text)>;

LegendLayout arrangeLegend(const std::vector<LegendTitle>& titles, const std::vector<LegendArrangement>& arrangements,
                           const LegendRoom& room, const TextWidth& width);

// Fills each title's mark with the initials of its full title, words parted by spaces and hyphens,
// a word that starts with a digit or a parenthesis kept whole: "Runge-Kutta 4" RK4, "Semi-implicit
// Euler" SIE, "Dormand-Prince 5(4)" DP5(4). Titles whose marks would read alike take their brief
// titles instead.
void markTitles(std::vector<LegendTitle>& titles);

}  // namespace chart
