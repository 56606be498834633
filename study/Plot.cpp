#include "study/Plot.h"

#include "study/SvgWriter.h"

#include <algorithm>
#include <cstdio>

namespace {

// The plot area inside one chart's box.
constexpr double marginLeft = 120.0;
constexpr double marginRight = 330.0;  // the legend lives here
constexpr double marginTop = 64.0;
constexpr double marginBottom = 84.0;
constexpr double tickFont = 18.0;
constexpr double labelFont = 20.0;
constexpr double titleFont = 23.0;
constexpr double legendFont = 18.0;  // classroom size, as the tick labels
const std::string ink = "#222222";
const std::string grid = "#DDDDDD";

std::string superscript(int n)
{
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string s = n < 0 ? "⁻" : "";
    const std::string decimal = std::to_string(n < 0 ? -n : n);
    for (char c : decimal)
        s += digits[c - '0'];
    return s;
}

std::string powerOfTen(int exponent)
{
    if (exponent == 0)
        return "1";
    if (exponent == 1)
        return "10";
    return "10" + superscript(exponent);
}

// An axis with its range settled and its ticks chosen.
struct Scale {
    bool logarithmic = false;
    double lo = 0.0;  // in axis units: log10 of the value on a log axis
    double hi = 1.0;
    std::vector<std::pair<double, std::string>> ticks;  // position in axis units, label
    std::vector<double> minorTicks;                     // unlabelled, on log axes
    std::string factor;  // "×10⁻⁸" when the linear labels are scaled, else empty

    double unit(double v) const { return logarithmic ? std::log10(v) : v; }
    double fraction(double v) const { return (unit(v) - lo) / (hi - lo); }
};

bool usable(double v, bool logarithmic)
{
    return std::isfinite(v) && (!logarithmic || v > 0.0);
}

Scale makeScale(const PlotAxis& axis, const std::vector<double>& values)
{
    Scale s;
    s.logarithmic = axis.logarithmic;
    double lo = axis.min;
    double hi = axis.max;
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
    if (axis.logarithmic) {
        // a little room beyond the data, so that markers at the ends are drawn whole
        const double pad = std::max(0.1, 0.04 * (std::log10(dataHi) - std::log10(dataLo)));
        s.lo = std::isnan(lo) ? std::log10(dataLo) - pad : std::log10(lo);
        s.hi = std::isnan(hi) ? std::log10(dataHi) + pad : std::log10(hi);
        if (s.hi <= s.lo)
            s.hi = s.lo + 1.0;
        const double span = s.hi - s.lo;
        const int stride = std::max(1, static_cast<int>(std::ceil(span)) / 10 + 1);
        // plain decimals (0.01, 0.1, 1) where they stay short, powers of ten beyond
        const bool decimal = s.lo >= -4.0 - 1e-9 && s.hi <= 4.0 + 1e-9;
        auto label = [&](double value, int exponent) {
            if (!decimal)
                return powerOfTen(exponent);
            char text[32];
            std::snprintf(text, sizeof text, "%.*f", std::max(0, -exponent), value);
            return std::string(text);
        };
        for (int e = static_cast<int>(std::floor(s.lo)); e <= s.hi; ++e) {
            for (int m = 1; m <= 9; ++m) {
                const double u = e + std::log10(static_cast<double>(m));
                if (u < s.lo - 1e-9 || u > s.hi + 1e-9)
                    continue;
                if (m == 1 && e % stride == 0)
                    s.ticks.emplace_back(u, label(std::pow(10.0, e), e));
                else if (decimal && span < 2.5 && (m == 2 || m == 5))
                    s.ticks.emplace_back(u, label(m * std::pow(10.0, e), e));
                else if (span <= 8.0)
                    s.minorTicks.push_back(u);
            }
        }
        return s;
    }
    if (std::isnan(lo) || std::isnan(hi)) {
        const double pad = dataHi > dataLo ? 0.04 * (dataHi - dataLo) : std::max(1e-300, 0.1 * std::fabs(dataLo));
        if (std::isnan(lo))
            lo = dataHi > dataLo ? dataLo - pad : dataLo - pad - (dataLo == 0.0 ? 1.0 : 0.0);
        if (std::isnan(hi))
            hi = dataHi > dataLo ? dataHi + pad : dataHi + pad + (dataHi == 0.0 ? 1.0 : 0.0);
    }
    s.lo = lo;
    s.hi = hi > lo ? hi : lo + 1.0;
    // steps of 1, 2 or 5 times a power of ten, the nearest to six of them
    const double raw = (s.hi - s.lo) / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = axis.tickStep;
    if (!(step > 0.0)) {
        step = magnitude;
        for (double m : {2.0, 5.0, 10.0})
            if (std::fabs(std::log(m * magnitude / raw)) < std::fabs(std::log(step / raw)))
                step = m * magnitude;
    }
    double largest = 0.0;
    std::vector<double> positions;
    const long first = std::lround(std::ceil(s.lo / step - 1e-9));
    const long last = std::lround(std::floor(s.hi / step + 1e-9));
    for (long i = first; i <= last; ++i) {
        const double tick = static_cast<double>(i) * step;
        positions.push_back(tick);
        largest = std::max(largest, std::fabs(tick));
    }
    // very small or very large labels share one power of ten, shown beside the axis label
    int exponent = 0;
    if (largest > 0.0 && (largest < 1e-2 || largest >= 1e5)) {
        exponent = static_cast<int>(std::floor(std::log10(largest)));
        s.factor = "×" + powerOfTen(exponent);
    }
    const double scaled = step / std::pow(10.0, exponent);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(scaled) + 1e-9)));
    for (double v : positions) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*f", decimals, v / std::pow(10.0, exponent));
        std::string label = text;
        if (label[0] == '-')
            label = "−" + label.substr(1);  // a real minus sign
        s.ticks.emplace_back(v, label);
    }
    return s;
}

// Keeps a long series drawable: of the points falling in one pixel column only the first, the
// lowest, the highest and the last are kept, in their order, so bands and spikes survive.
std::vector<std::pair<double, double>> thin(const std::vector<std::pair<double, double>>& pixels)
{
    if (pixels.size() < 4000)
        return pixels;
    std::vector<std::pair<double, double>> kept;
    size_t begin = 0;
    while (begin < pixels.size()) {
        const long column = std::lround(pixels[begin].first);
        size_t end = begin;
        size_t low = begin;
        size_t high = begin;
        while (end < pixels.size() && std::lround(pixels[end].first) == column) {
            if (pixels[end].second < pixels[low].second)
                low = end;
            if (pixels[end].second > pixels[high].second)
                high = end;
            ++end;
        }
        std::vector<size_t> picks{begin, low, high, end - 1};
        std::sort(picks.begin(), picks.end());
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (size_t i : picks)
            kept.push_back(pixels[i]);
        begin = end;
    }
    return kept;
}

// Legend text wrapped at spaces to lines that fit beside the plot (about 25 characters of 18 px).
std::vector<std::string> wrap(const std::string& text, size_t width)
{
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

// Draws one legend entry at y and returns the y of the next one.
double drawLegendEntry(SvgWriter& svg, double x, double y, const PlotSeries& s)
{
    const std::string colour = svgColour(s.colour);
    if (s.line)
        svg.line(x, y, x + 36, y, colour, s.width, s.dashed ? "8 6" : "", std::max(s.opacity, 0.6));
    if (s.markers)
        svg.circle(x + 18, y, 5.5, colour, "#FFFFFF", 1.2);
    for (const std::string& line : wrap(s.label, 25)) {
        svg.text(x + 46, y + 6, line, legendFont, "start", ink);
        y += 24;
    }
    return y + 8;
}

void drawChart(SvgWriter& svg, const Chart& chart, double top, int index)
{
    const double left = marginLeft;
    const double right = chartWidth - marginRight;
    const double plotTop = top + marginTop;
    const double plotBottom = top + chartHeight - marginBottom;

    std::vector<double> xs;
    std::vector<double> ys;
    for (const PlotSeries& s : chart.series)
        for (const auto& [x, y] : s.points) {
            if (usable(x, chart.x.logarithmic) && usable(y, chart.y.logarithmic)) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    const Scale sx = makeScale(chart.x, xs);
    const Scale sy = makeScale(chart.y, ys);
    auto px = [&](double x) { return left + sx.fraction(x) * (right - left); };
    auto py = [&](double y) { return plotBottom - sy.fraction(y) * (plotBottom - plotTop); };
    auto pxUnit = [&](double u) { return left + (u - sx.lo) / (sx.hi - sx.lo) * (right - left); };
    auto pyUnit = [&](double u) { return plotBottom - (u - sy.lo) / (sy.hi - sy.lo) * (plotBottom - plotTop); };

    svg.rect(0, top, chartWidth, chartHeight, "#FFFFFF");
    svg.text((left + right) / 2, top + 38, chart.title, titleFont, "middle", ink, 0.0, true);

    // grid and ticks
    for (const auto& [u, label] : sx.ticks) {
        const double x = pxUnit(u);
        svg.line(x, plotTop, x, plotBottom, grid, 1.0);
        svg.line(x, plotBottom, x, plotBottom + 7, ink, 1.5);
        svg.text(x, plotBottom + 30, label, tickFont, "middle", ink);
    }
    for (const auto& [u, label] : sy.ticks) {
        const double y = pyUnit(u);
        svg.line(left, y, right, y, grid, 1.0);
        svg.line(left - 7, y, left, y, ink, 1.5);
        svg.text(left - 12, y + 6, label, tickFont, "end", ink);
    }
    for (double u : sx.minorTicks)
        svg.line(pxUnit(u), plotBottom, pxUnit(u), plotBottom + 4, ink, 1.0);
    for (double u : sy.minorTicks)
        svg.line(left - 4, pyUnit(u), left, pyUnit(u), ink, 1.0);
    if (!sx.factor.empty())
        svg.text(right, plotBottom + 56, sx.factor, tickFont, "end", ink);
    if (!sy.factor.empty())
        svg.text(left, plotTop - 10, sy.factor, tickFont, "middle", ink);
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
        if (s.line)
            svg.polyline(thin(pixels), colour, s.width, s.dashed ? "8 6" : "", s.opacity);
        if (s.markers)
            for (const auto& [x, y] : pixels)
                svg.circle(x, y, 5.5, colour, "#FFFFFF", 1.2);
    }
    for (const PlotLabel& l : chart.labels)
        if (usable(l.x, chart.x.logarithmic) && usable(l.y, chart.y.logarithmic))
            svg.text(px(l.x), py(l.y), l.text, tickFont, "start", svgColour(l.colour));
    svg.endGroup();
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

std::string renderCharts(const std::vector<Chart>& charts)
{
    SvgWriter svg(chartWidth, chartHeight * static_cast<double>(std::max<size_t>(1, charts.size())));
    for (size_t i = 0; i < charts.size(); ++i)
        drawChart(svg, charts[i], chartHeight * static_cast<double>(i), static_cast<int>(i));
    return svg.finish();
}
