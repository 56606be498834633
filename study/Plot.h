#pragma once
#include "pendulum/LinePattern.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// Line charts for a classroom: a title, axes with ticks and labels in units, a light grid, a legend
// beside the plot, linear or logarithmic axes. Several charts are stacked one above the other in
// one SVG document. The data stay inside the plot area (drawing is clipped to it).

struct PlotSeries {
    std::string label;  // legend text; empty keeps the series out of the legend
    unsigned colour = 0x000000;
    std::vector<std::pair<double, double>> points;  // (x, y) in data units
    bool line = true;
    bool markers = false;  // a marker on every point: the pattern's mark, a small dot where it has none
    LinePattern pattern{}; // the line's dashes, and its marks along it where it has no markers
    double width = 2.5;    // stroke width in pixels
    double opacity = 1.0;  // of the line (reference lines are drawn faintly)
};

// Text placed at a point given in data units (e.g. "slope 2" at the end of a reference line).
struct PlotLabel {
    double x;
    double y;
    std::string text;
    unsigned colour = 0x555555;
};

struct PlotAxis {
    std::string label;  // with its unit, e.g. "time t (s)"
    bool logarithmic = false;
    double min = NAN;  // NaN: from the data
    double max = NAN;
    double tickStep = NAN;  // linear axes: NaN picks 1, 2 or 5 times a power of ten
};

struct Chart {
    std::string title;  // a second line after '\n' (a run's friction and drive, say)
    PlotAxis x;
    PlotAxis y;
    std::vector<PlotSeries> series;
    std::vector<PlotLabel> labels;
};

constexpr double chartWidth = 1120.0;
constexpr double chartHeight = 600.0;

std::string renderCharts(const std::vector<Chart>& charts);

// A pattern's dashes as an SVG stroke-dasharray for a line `width` pixels wide (LinePattern.h's
// lengths scaled by width / 2, as the lab scales them); "" for a solid line.
std::string svgDashes(Dash dash, double width);
