#pragma once
#include "chart/LegendLayout.h"
#include "lab/present/TextStyle.h"
#include "scene/PanelGeometry.h"

#include <vector>

// Where the time chart's legend and plot go in its body, without GL: the legend in the first
// arrangement that fits and leaves the plot its least (large text in two columns or one, the
// smaller text in three to one, beside the plot where the chart is wide, the study tool's brief
// names, at last the methods' marks in as many columns as fit above the plot or in one or two
// beside it; see chart::arrangeLegend), the plot
// below it or beside it with room round it for its tick labels and the axes' names. Measures at
// scale 1, multiplied by the style's unit.
namespace chartframe {

constexpr float leftMargin = 66.0f;       // at least: room for tick labels such as "-2.5e-4"
constexpr float rightMargin = 14.0f;
constexpr float bottomMargin = 46.0f;     // time labels and the axis name
constexpr float topMargin = 16.0f;        // above a plot with no legend over it
constexpr float plotLeast = 80.0f;        // the plot's own height, below the legend
constexpr float plotLeastWidth = 200.0f;  // the plot and its tick labels, beside a legend

// The legend's faces (LegendArrangement::face): 0 the body's, 1 the titles' smaller one.
TextFace faceOf(const TextStyle& style, int face);

chart::LegendLayout legend(const TextStyle& style, const std::vector<chart::LegendTitle>& titles, const PanelRect& body);

struct PlotBox {
    float left, right, top, bottom;  // the plot's frame; its left moves right for wide tick labels
};
PlotBox plotBox(const TextStyle& style, const chart::LegendLayout& legend, const PanelRect& body);

}  // namespace chartframe
