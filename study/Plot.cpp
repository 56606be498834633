/*
 * Draws a list of Chart descriptions into one SVG, with the charts stacked vertically, each
 * chartHeight tall. For each chart, drawChart gathers the usable points of every series and
 * settles both axes through makeScale, then maps data to pixels with PixelScale. It draws the
 * background, title, grid, ticks and axis labels first, then the series and labels inside a
 * clipped group, then the frame on top and the legend in the right margin. Lines are thinned per
 * pixel column before drawing, while per-point markers use every point. svgDashes turns a dash
 * pattern into SVG dash lengths scaled by the line width.
 */
#include "study/Plot.h"

#include "chart/Axis.h"
#include "chart/ColumnThinner.h"
#include "chart/LinePath.h"
#include "chart/PixelScale.h"
#include "chart/TickLabels.h"
#include "study/SvgWriter.h"

#include <algorithm>
#include <cstdio>

namespace {

// The plot area inside one chart's box.
constexpr double marginLeft = 120.0;
constexpr double marginRight = 330.0;  // the legend lives here
constexpr double marginTop = 64.0;
constexpr double titleLine = 28.0;  // each line of the title after the first moves the plot down
constexpr double marginBottom = 84.0;
constexpr double tickFont = 18.0;
constexpr double labelFont = 20.0;
constexpr double titleFont = 23.0;
constexpr double legendFont = 18.0;  // classroom size, as the tick labels
const std::string ink = "#222222";
const std::string grid = "#DDDDDD";

// An axis with its range settled, its ticks chosen and labelled.
struct Scale {
    // The tick labels are typeset from the axis once, so the labels index in step with axis.ticks.
    chart::Axis axis;
    chart::TickLabels labels;
};

// Logarithmic axes also reject zero and negative values, whose logarithm does not exist; such
// points are dropped, not clamped.
bool usable(double v, bool logarithmic)
{
    return std::isfinite(v) && (!logarithmic || v > 0.0);
}

// The range is the axis's own where it gives one, else the data's with a little room beyond it, so
// that markers at the ends are drawn whole.
Scale makeScale(const PlotAxis& axis, const std::vector<double>& values)
{
    // The data range comes from usable values only. With none at all it falls back to 0.1 to 10 on
    // a log axis and 0 to 1 on a linear one.
    double dataLo = INFINITY;
    double dataHi = -INFINITY;
    for (double v : values)
        if (usable(v, axis.logarithmic)) {
            dataLo = std::min(dataLo, v);
            dataHi = std::max(dataHi, v);
        }
    if (!std::isfinite(dataLo)) {
        dataLo = axis.logarithmic ? 0.1 : 0.0;
        dataHi = axis.logarithmic ? 10.0 : 1.0;
    }
    Scale s;
    if (axis.logarithmic) {
        // The padding is 4 % of the decades spanned, and at least 0.1 decade. Example: data from 1
        // to 1000 span 3 decades, giving a pad of 0.12 and a range from 10^-0.12 to 10^3.12. A
        // given min or max replaces the padded end, and an empty or reversed range is widened to
        // one decade.
        const double pad = std::max(0.1, 0.04 * (std::log10(dataHi) - std::log10(dataLo)));
        const double lo = std::isnan(axis.min) ? std::log10(dataLo) - pad : std::log10(axis.min);
        double hi = std::isnan(axis.max) ? std::log10(dataHi) + pad : std::log10(axis.max);
        if (hi <= lo)
            hi = lo + 1.0;
        chart::LogTicks how;
        how.subdivide = true;
        s.axis = chart::logarithmic(std::pow(10.0, lo), std::pow(10.0, hi), how);
    } else {
        double lo = axis.min;
        double hi = axis.max;
        // A flat range (one value, or all equal) gets 10 % of the value on each side; for example,
        // all values at 5 give 4.5 to 5.5. All zeros give a tiny pad plus 1 on each side, so about
        // -1 to 1. An end given on the axis is kept as given.
        const bool flat = !(dataHi > dataLo);
        const double pad = flat ? std::max(1e-300, 0.1 * std::fabs(dataLo)) : 0.04 * (dataHi - dataLo);
        if (std::isnan(lo))
            lo = dataLo - pad - (flat && dataLo == 0.0 ? 1.0 : 0.0);
        if (std::isnan(hi))
            hi = dataHi + pad + (flat && dataHi == 0.0 ? 1.0 : 0.0);
        s.axis = chart::linear(lo, hi, axis.tickStep);
    }
    s.labels = chart::typesetLabels(s.axis);
    return s;
}

// Keeps a long series drawable: of the points falling in one pixel column only the first, the
// lowest, the highest and the last are kept, in their order, so bands and spikes survive.
std::vector<std::pair<double, double>> thin(const std::vector<std::pair<double, double>>& pixels)
{
    // Short series are returned unchanged. Longer ones are grouped by their rounded x pixel, and
    // each column keeps its ends and extremes.
    if (pixels.size() < 4000)
        return pixels;
    chart::ColumnThinner thinner(chart::Keep::endsAndExtremes);
    for (const auto& [x, y] : pixels)
        thinner.add(std::lround(x), x, y);
    std::vector<std::pair<double, double>> kept;
    for (const chart::ColumnPoint& p : thinner.points())
        kept.emplace_back(p.x, p.y);
    return kept;
}

// Legend text wrapped at spaces to lines that fit beside the plot (about 25 characters of 18 px).
std::vector<std::string> wrap(const std::string& text, size_t width)
{
    // The text is split at single spaces. A word that alone exceeds the width still goes whole on
    // its own line. `start <= size` lets the word after the last space, or an empty text, be read.
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // count characters, not bytes: UTF-8 continuation bytes take no room
        auto length = [](const std::string& s) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so "°" (two bytes) counts as
            // one.
            return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        };
        if (!line.empty() && length(line) + 1 + length(word) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        start = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string dashArray(const PlotSeries& s)
{
    return svgDashes(s.pattern.dash, s.width);
}

// A mark of the pattern centred on (x, y), filled in the series' colour on a white rim; a plain
// small dot for a pattern without one (a data point of a plain line).
void drawMark(SvgWriter& svg, Mark mark, double x, double y, const std::string& colour)
{
    // Marks other than the dot share a 1.2 px white rim. The triangle and diamond are drawn larger
    // than `half` so that their area looks like the square's.
    const double half = 5.5;
    const std::string rim = "#FFFFFF";
    switch (mark) {
    case Mark::none: svg.circle(x, y, 3.5, colour); return;
    case Mark::circle: svg.circle(x, y, half, colour, rim, 1.2); return;
    case Mark::square:
        svg.polygon({{x - half + 0.8, y - half + 0.8}, {x + half - 0.8, y - half + 0.8},
                     {x + half - 0.8, y + half - 0.8}, {x - half + 0.8, y + half - 0.8}},
                    colour, rim, 1.2);
        return;
    case Mark::triangle:
        svg.polygon({{x, y - half * 1.15}, {x + half * 1.15, y + half * 0.9}, {x - half * 1.15, y + half * 0.9}}, colour,
                    rim, 1.2);
        return;
    case Mark::diamond:
        svg.polygon({{x, y - half * 1.3}, {x + half * 1.3, y}, {x, y + half * 1.3}, {x - half * 1.3, y}}, colour, rim,
                    1.2);
        return;
    }
}

// Draws one legend entry at y and returns the y of the next one.
double drawLegendEntry(SvgWriter& svg, double x, double y, const PlotSeries& s)
{
    const std::string colour = svgColour(s.colour);
    // The legend's sample line is 36 px long. Its opacity is raised to at least 0.6 so that faint
    // series remain visible in the legend.
    if (s.line)
        svg.line(x, y, x + 36, y, colour, s.width, dashArray(s), std::max(s.opacity, 0.6));
    // The mark sits at the middle of the sample line.
    if (s.markers || s.pattern.mark != Mark::none)
        drawMark(svg, s.pattern.mark, x + 18, y, colour);
    for (const std::string& line : wrap(s.label, 25)) {
        svg.text(x + 46, y + 6, line, legendFont, "start", ink);
        y += 24;
    }
    // Each wrapped text line takes 24 px, with 8 px more between entries.
    return y + 8;
}

void drawChart(SvgWriter& svg, const Chart& chart, double top, int index)
{
    std::vector<std::string> titleLines;
    // The title splits at '\n'. Because the loop runs while `start <= size`, an empty title still
    // yields one line and a trailing newline yields an empty last line. Each line after the first
    // moves plotTop down by titleLine.
    for (size_t start = 0; start <= chart.title.size();) {
        const size_t end = std::min(chart.title.find('\n', start), chart.title.size());
        titleLines.push_back(chart.title.substr(start, end - start));
        start = end + 1;
    }
    const double left = marginLeft;
    const double right = chartWidth - marginRight;
    const double plotTop = top + marginTop + titleLine * static_cast<double>(titleLines.size() - 1);
    const double plotBottom = top + chartHeight - marginBottom;

    std::vector<double> xValues;
    std::vector<double> yValues;
    for (const PlotSeries& s : chart.series)
        for (const auto& [x, y] : s.points) {
            if (usable(x, chart.x.logarithmic) && usable(y, chart.y.logarithmic)) {
                xValues.push_back(x);
                yValues.push_back(y);
            }
        }
    const Scale sx = makeScale(chart.x, xValues);
    const Scale sy = makeScale(chart.y, yValues);
    // The y scale runs from plotBottom to plotTop, so larger values are drawn higher.
    const chart::PixelScale xs{sx.axis, left, right}, ys{sy.axis, plotBottom, plotTop};
    auto px = [&](double x) { return xs.pixel(x); };
    auto py = [&](double y) { return ys.pixel(y); };

    svg.rect(0, top, chartWidth, chartHeight, "#FFFFFF");
    // Only the first title line uses the title size; later lines use the legend size.
    for (size_t i = 0; i < titleLines.size(); ++i)
        svg.text((left + right) / 2, top + 38 + titleLine * static_cast<double>(i), titleLines[i],
                 i == 0 ? titleFont : legendFont, "middle", ink, 0.0, i == 0);

    // grid and ticks
    for (size_t i = 0; i < sx.axis.ticks.size(); ++i) {
        const double x = px(sx.axis.ticks[i]);
        svg.line(x, plotTop, x, plotBottom, grid, 1.0);
        svg.line(x, plotBottom, x, plotBottom + 7, ink, 1.5);
        svg.text(x, plotBottom + 30, sx.labels.labels[i], tickFont, "middle", ink);
    }
    for (size_t i = 0; i < sy.axis.ticks.size(); ++i) {
        const double y = py(sy.axis.ticks[i]);
        svg.line(left, y, right, y, grid, 1.0);
        svg.line(left - 7, y, left, y, ink, 1.5);
        svg.text(left - 12, y + 6, sy.labels.labels[i], tickFont, "end", ink);
    }
    for (double v : sx.axis.minorTicks)
        svg.line(px(v), plotBottom, px(v), plotBottom + 4, ink, 1.0);
    for (double v : sy.axis.minorTicks)
        svg.line(left - 4, py(v), left, py(v), ink, 1.0);
    if (!sx.labels.factor.empty())
        svg.text(right, plotBottom + 56, sx.labels.factor, tickFont, "end", ink);
    if (!sy.labels.factor.empty())
        svg.text(left, plotTop - 10, sy.labels.factor, tickFont, "middle", ink);
    svg.text((left + right) / 2, plotBottom + 64, chart.x.label, labelFont, "middle", ink);
    const double yLabelX = 30.0;
    const double yLabelY = (plotTop + plotBottom) / 2;
    svg.text(yLabelX, yLabelY, chart.y.label, labelFont, "middle", ink, -90.0);

    // the data, clipped to the plot area
    svg.beginClippedGroup("plot" + std::to_string(index), left, plotTop, right - left, plotBottom - plotTop);
    for (const PlotSeries& s : chart.series) {
        std::vector<std::pair<double, double>> pixels;
        for (const auto& [x, y] : s.points)
            if (usable(x, chart.x.logarithmic) && usable(y, chart.y.logarithmic))
                pixels.emplace_back(px(x), py(y));
        const std::string colour = svgColour(s.colour);
        const std::vector<std::pair<double, double>> drawn = thin(pixels);
        if (s.line)
            svg.polyline(drawn, colour, s.width, dashArray(s), s.opacity);
        // Per-point markers are drawn at every point, not the thinned ones. Otherwise a line with
        // a mark pattern gets marks along its drawn path, spaced markSpacing scaled by half the
        // line width.
        if (s.markers) {
            for (const auto& [x, y] : pixels)
                drawMark(svg, s.pattern.mark, x, y, colour);
        } else if (s.line && s.pattern.mark != Mark::none) {
            // along the line, spaced as the lab spaces them
            std::vector<chart::PixelPoint> along;
            for (const auto& [x, y] : drawn)
                along.push_back({static_cast<float>(x), static_cast<float>(y)});
            float travelled = 0.0f;
            for (const chart::PixelPoint& p : chart::marksAlong(along, markSpacing * static_cast<float>(s.width / 2.0), travelled))
                drawMark(svg, s.pattern.mark, p.x, p.y, colour);
        }
    }
    for (const PlotLabel& l : chart.labels)
        if (usable(l.x, chart.x.logarithmic) && usable(l.y, chart.y.logarithmic))
            svg.text(px(l.x), py(l.y), l.text, tickFont, "start", svgColour(l.colour));
    svg.endGroup();
    // The frame is drawn after the clipped group, so it sits on top of the data.
    svg.rect(left, plotTop, right - left, plotBottom - plotTop, "none", ink, 1.5);

    // legend, beside the plot
    double y = plotTop + 14;
    for (const PlotSeries& s : chart.series) {
        if (s.label.empty())
            continue;
        y = drawLegendEntry(svg, right + 22, y, s);
    }
}

}  // namespace

// Returns "" (a solid line) when the pattern's period is not positive. The second on/off pair is
// written only when on2 is positive. Lengths scale with half the width: on 4 and off 2 at width 3
// give "6 3".
std::string svgDashes(Dash dash, double width)
{
    const DashLengths d = dashLengths(dash);
    if (!(d.period() > 0.0f))
        return "";
    const double scale = width / 2.0;
    char text[96];
    if (d.on2 > 0.0f)
        std::snprintf(text, sizeof text, "%g %g %g %g", d.on * scale, d.off * scale, d.on2 * scale, d.off2 * scale);
    else
        std::snprintf(text, sizeof text, "%g %g", d.on * scale, d.off * scale);
    return text;
}

// The image is at least one chart tall, even for an empty list. Chart i is drawn with its top at i
// * chartHeight.
std::string renderCharts(const std::vector<Chart>& charts)
{
    SvgWriter svg(chartWidth, chartHeight * static_cast<double>(std::max<size_t>(1, charts.size())));
    for (size_t i = 0; i < charts.size(); ++i)
        drawChart(svg, charts[i], chartHeight * static_cast<double>(i), static_cast<int>(i));
    return svg.finish();
}
