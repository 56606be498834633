#include "study/StabilityPlot.h"

#include "chart/Axis.h"
#include "chart/GridContour.h"
#include "chart/TickLabels.h"
#include "study/Plot.h"
#include "study/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

namespace {

constexpr double width = 1120.0;
constexpr double minimumHeight = 780.0;
constexpr double legendStep = 58.0;  // a title and a line of detail
constexpr double left = 110.0;  // the plot area, a square
constexpr double top = 80.0;
constexpr double side = 600.0;
constexpr int cells = 300;      // per side: two pixels each
constexpr double legendX = left + side + 40.0;
constexpr double tickFont = 18.0;
constexpr double labelFont = 20.0;
constexpr double titleFont = 23.0;
constexpr double legendFont = 18.0;
const std::string ink = "#222222";
const std::string grid = "#DDDDDD";

// The window in z: -1.5 Y to 0.5 Y across, -Y to Y up, Y wide enough for every finite stable
// stretch of the imaginary axis and the pendulum's, and for the usual regions (Y = 3.5 holds the
// explicit methods' up to fourth order).
struct Window {
    double xLow, xHigh, yLow, yHigh;
    double px(double x) const { return left + (x - xLow) / (xHigh - xLow) * side; }
    double py(double y) const { return top + (yHigh - y) / (yHigh - yLow) * side; }
};

Window windowFor(const std::vector<RegionMethod>& methods, double hOmega0)
{
    double y = std::max(3.5, 1.15 * hOmega0);
    for (const RegionMethod& m : methods)
        if (std::isfinite(m.analysis.stableImaginary))
            y = std::max(y, 1.15 * m.analysis.stableImaginary);
    y = std::min(y, 50.0);
    return {-1.5 * y, 0.5 * y, -y, y};
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// log |R(z)| on the grid's nodes, row by row from the top, clamped where P or Q vanish.
chart::GridValues logModulus(const StabilityFunction& r, const Window& w)
{
    chart::GridValues grid;
    grid.columns = grid.rows = cells;
    grid.values.reserve(static_cast<size_t>(cells + 1) * static_cast<size_t>(cells + 1));
    for (int j = 0; j <= cells; ++j) {
        const double y = w.yHigh - (w.yHigh - w.yLow) * j / cells;
        for (int i = 0; i <= cells; ++i) {
            const double x = w.xLow + (w.xHigh - w.xLow) * i / cells;
            const std::complex<double> z(x, y);
            const double v = std::log(std::abs(valueAt(r.numerator, z))) - std::log(std::abs(valueAt(r.denominator, z)));
            grid.values.push_back(std::isnan(v) ? 40.0 : std::clamp(v, -40.0, 40.0));
        }
    }
    return grid;
}

// The region's cells as rectangles, one per run of stable cells in a row.
std::string fillPath(const chart::GridValues& grid)
{
    const double cell = side / cells;
    std::string d;
    for (const chart::CellRun& run : chart::insideRuns(grid))
        d += "M" + number(left + run.first * cell) + " " + number(top + run.row * cell) + "h" +
             number(run.count * cell) + "v" + number(cell) + "h" + number(-run.count * cell) + "Z";
    return d;
}

// The boundary |R| = 1.
std::string boundaryPath(const chart::GridValues& grid)
{
    const double cell = side / cells;
    std::string d;
    for (const chart::GridSegment& s : chart::boundarySegments(grid))
        d += "M" + number(left + s.x1 * cell) + " " + number(top + s.y1 * cell) + "L" + number(left + s.x2 * cell) +
             " " + number(top + s.y2 * cell);
    return d;
}

void drawAxes(SvgWriter& svg, const Window& w)
{
    const chart::Axis xs = chart::linear(w.xLow, w.xHigh);
    const chart::Axis ys = chart::linear(w.yLow, w.yHigh);
    const chart::TickLabels xLabels = chart::typesetLabels(xs);
    const chart::TickLabels yLabels = chart::typesetLabels(ys);
    for (size_t i = 0; i < xs.ticks.size(); ++i) {
        const double x = w.px(xs.ticks[i]);
        svg.line(x, top, x, top + side, grid, 1.0);
        svg.line(x, top + side, x, top + side + 7, ink, 1.5);
        svg.text(x, top + side + 30, xLabels.labels[i], tickFont, "middle", ink);
    }
    for (size_t i = 0; i < ys.ticks.size(); ++i) {
        const double y = w.py(ys.ticks[i]);
        svg.line(left, y, left + side, y, grid, 1.0);
        svg.line(left - 7, y, left, y, ink, 1.5);
        svg.text(left - 12, y + 6, yLabels.labels[i], tickFont, "end", ink);
    }
    // the axes of the plane themselves
    svg.line(left, w.py(0.0), left + side, w.py(0.0), "#999999", 1.2);
    svg.line(w.px(0.0), top, w.px(0.0), top + side, "#999999", 1.2);
    svg.text(left + side / 2, top + side + 64, "Re z, z = h λ", labelFont, "middle", ink);
    svg.text(36, top + side / 2, "Im z", labelFont, "middle", ink, -90.0);
}

std::string stretchText(double y)
{
    if (std::isinf(y))
        return "stable for every h";
    if (y == 0.0)
        return "no stable stretch of the imaginary axis";
    char text[64];
    std::snprintf(text, sizeof text, "stable for |Im z| ≤ %.4g", y);
    return text;
}

}  // namespace

std::string stabilityRegionsSvg(const std::vector<RegionMethod>& methods, double h, double omega0)
{
    const double hOmega0 = h * omega0;
    const Window w = windowFor(methods, hOmega0);
    // taller where the legend needs it
    const double height = std::max(minimumHeight, top + 14 + legendStep * static_cast<double>(methods.size() + 1) + 20);
    SvgWriter svg(width, height);
    svg.rect(0, 0, width, height, "#FFFFFF");
    svg.text(left, 40, "Stability regions |R(z)| ≤ 1 and stable stretches of the imaginary axis", titleFont, "start",
             ink, 0.0, true);
    drawAxes(svg, w);

    // the fills fainter the more of them overlap, so that the outlines still show through
    int regions = 0;
    for (const RegionMethod& m : methods)
        regions += m.analysis.kind == SchemeKind::RungeKutta;
    const double fillOpacity = std::min(0.2, 0.8 / std::max(regions, 1));
    svg.beginClippedGroup("regions", left, top, side, side);
    for (const RegionMethod& m : methods)
        if (m.analysis.kind == SchemeKind::RungeKutta) {
            const chart::GridValues v = logModulus(m.analysis.stability, w);
            svg.path(fillPath(v), svgColour(m.colour), fillOpacity);
            svg.path(boundaryPath(v), "none", 1.0, svgColour(m.colour), 2.2, svgDashes(m.pattern.dash, 2.2));
        }
    // splitting methods: bars beside the imaginary axis, one a few pixels right of the other
    int bar = 0;
    for (const RegionMethod& m : methods)
        if (m.analysis.kind == SchemeKind::Splitting) {
            const double x = w.px(0.0) + 7.0 * (++bar);
            const double y = std::min(m.analysis.stableImaginary, w.yHigh * 2.0);
            if (y > 0.0)
                svg.line(x, w.py(y), x, w.py(-y), svgColour(m.colour), 5.0, svgDashes(m.pattern.dash, 5.0));
        }
    // the pendulum's small swings at the run's step, in black, with round ends that show it
    // however short it is
    svg.line(w.px(0.0), w.py(hOmega0), w.px(0.0), w.py(-hOmega0), "#000000", 4.0);
    svg.circle(w.px(0.0), w.py(hOmega0), 4.0, "#000000");
    svg.circle(w.px(0.0), w.py(-hOmega0), 4.0, "#000000");
    svg.endGroup();
    svg.rect(left, top, side, side, "none", ink, 1.5);

    // legend
    double y = top + 14;
    const auto entry = [&](const std::string& title, const std::string& detail) {
        svg.text(legendX + 46, y + 6, title, legendFont, "start", ink);
        svg.text(legendX + 46, y + 28, detail, legendFont - 3, "start", "#555555");
        y += legendStep;
    };
    for (const RegionMethod& m : methods) {
        const std::string colour = svgColour(m.colour);
        if (m.analysis.kind == SchemeKind::RungeKutta) {
            svg.path("M" + number(legendX) + " " + number(y - 8) + "h34v18h-34Z", colour, fillOpacity, colour, 2.2,
                     svgDashes(m.pattern.dash, 2.2));
        } else {
            svg.line(legendX + 17, y - 9, legendX + 17, y + 11, colour, 5.0, svgDashes(m.pattern.dash, 5.0));
        }
        entry(m.title, stretchText(m.analysis.stableImaginary));
    }
    svg.line(legendX + 17, y - 9, legendX + 17, y + 11, "#000000", 4.0);
    char detail[96];
    std::snprintf(detail, sizeof detail, "±i h ω₀ = ±%.4g i at h = %g s", hOmega0, h);
    entry("the pendulum's small swings", detail);
    return svg.finish();
}
