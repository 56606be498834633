#include "lab/ErrorChart.h"

#include "chart/Axis.h"
#include "chart/TickLabels.h"
#include "lab/ChartColumns.h"
#include "lab/LabState.h"
#include "lab/LabText.h"
#include "lab/PanelDrawing.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float leftMargin = 66.0f;   // at least: room for tick labels such as "-2.5e-4"
constexpr float rightMargin = 14.0f;
constexpr float bottomMargin = 46.0f; // time labels and the axis name
constexpr float legendRow = 22.0f;
constexpr float smallLegendRow = 15.0f;

// One line of the legend: a shown method, or the exact motion (the reference solution where there
// is no exact motion).
struct Entry {
    unsigned colour;
    const char* title;
    const char* shortTitle;  // the name the study tool takes
};

// The legend in columns side by side, each after the widest title of the one before.
struct Legend {
    void* font;
    std::vector<float> columnX;
    float row;
    int columns;
    int rows;
    bool shortTitles;

    const char* titleOf(const Entry& e) const { return shortTitles ? e.shortTitle : e.title; }
    float height() const { return row * static_cast<float>(rows) + 16.0f; }
};

std::vector<Entry> legendEntries(const LabState& lab, const std::vector<Method>& methods)
{
    std::vector<Entry> entries;
    entries.reserve(methods.size() + 1);
    for (Method m : methods)
        entries.push_back({methodInfo(m).colour, methodInfo(m).title, methodInfo(m).name});
    if (lab.exactShown())
        entries.push_back({exactMotionColour, lab.usesReference() ? "Reference" : "Exact motion", lab.exactName()});
    return entries;
}

// The first arrangement that fits the body's width and leaves the plot at least half of it, large
// font first; no title is ever cut.
Legend arrangeLegend(const std::vector<Entry>& entries, const PanelRect& body)
{
    const Legend arrangements[] = {
        {labtext::large, {}, legendRow, 2, 0, false},      {labtext::large, {}, legendRow, 1, 0, false},
        {labtext::small, {}, smallLegendRow, 3, 0, false}, {labtext::small, {}, smallLegendRow, 2, 0, false},
        {labtext::small, {}, smallLegendRow, 3, 0, true},  {labtext::small, {}, smallLegendRow, 2, 0, true},
        {labtext::small, {}, smallLegendRow, 1, 0, true},
    };
    Legend use = arrangements[0];
    for (const Legend& a : arrangements) {
        use = a;
        use.columnX.assign(1, static_cast<float>(body.left) + 10.0f);
        for (int c = 0; c < a.columns; ++c) {
            int widest = 0;
            for (size_t i = static_cast<size_t>(c); i < entries.size(); i += static_cast<size_t>(a.columns))
                widest = std::max(widest, labtext::width(a.font, use.titleOf(entries[i])));
            use.columnX.push_back(use.columnX.back() + 22.0f + static_cast<float>(widest) + 14.0f);
        }
        use.rows = (static_cast<int>(entries.size()) + a.columns - 1) / a.columns;
        if (use.columnX.back() - 14.0f <= static_cast<float>(body.right()) - 4.0f &&
            use.height() <= static_cast<float>(body.height) / 2.0f)
            break;
    }
    return use;
}

void drawLegend(const std::vector<Entry>& entries, const Legend& legend, const PanelRect& body)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t column = i % static_cast<size_t>(legend.columns);
        const size_t row = i / static_cast<size_t>(legend.columns);
        const float lx = legend.columnX[column];
        const float ly = static_cast<float>(body.top) + legend.row * static_cast<float>(row + 1);
        const float swatch = legend.row / legendRow;
        paneldraw::colour(entries[i].colour);
        paneldraw::fillRect(lx, ly - 9.0f * swatch, lx + 16.0f, ly - 4.0f * swatch);
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(lx + 22.0f, ly, legend.font, legend.titleOf(entries[i]));
    }
}

// The plot's rectangle in the panel and its axes: time along x, the error along y.
struct Plot {
    float left, right, top, bottom;
    bool logarithmic;
    chart::Axis t, y;

    float xOf(double time) const { return static_cast<float>(left + time / t.high * (right - left)); }
    float yOf(double v) const
    {
        const double low = logarithmic ? std::log10(y.low) : y.low;
        const double high = logarithmic ? std::log10(y.high) : y.high;
        double u = logarithmic ? std::log10(std::max(std::fabs(v), y.low)) : v;
        u = std::clamp(u, low, high);
        return static_cast<float>(bottom - (u - low) / (high - low) * (bottom - top));
    }
    std::string yLabel(double v) const
    {
        return (!logarithmic && v > 0.0 ? "+" : "") + chart::compactScientific(v);
    }
};

// The error axis over everything recorded for the shown methods.
chart::Axis errorAxis(const std::vector<LabSample>& samples, const std::vector<Method>& methods, bool logarithmic)
{
    double maxAbs = 0.0, minPositive = HUGE_VAL;
    for (const LabSample& s : samples)
        for (Method m : methods) {
            const double e = std::fabs(s.relativeError[LabState::index(m)]);
            if (!std::isfinite(e)) {
                maxAbs = HUGE_VAL;
                continue;
            }
            maxAbs = std::max(maxAbs, e);
            if (e > 0.0)
                minPositive = std::min(minPositive, e);
        }
    return logarithmic ? chart::logDecades(minPositive == HUGE_VAL ? 1e-16 : minPositive, maxAbs > 0.0 ? maxAbs : 1e-15)
                       : chart::symmetric(maxAbs, 1e-9);
}

void drawAxes(const Plot& plot, bool boldZero)
{
    // grid
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 0.15f);
    for (double v : plot.y.ticks)
        paneldraw::line(plot.left, plot.yOf(v), plot.right, plot.yOf(v));
    for (double t : plot.t.ticks)
        paneldraw::line(plot.xOf(t), plot.top, plot.xOf(t), plot.bottom);

    // axes and the zero line
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
        glVertex2f(plot.left, plot.top);
        glVertex2f(plot.right, plot.top);
        glVertex2f(plot.right, plot.bottom);
        glVertex2f(plot.left, plot.bottom);
    glEnd();
    if (!plot.logarithmic) {
        glLineWidth(boldZero ? 2.0f : 1.0f);
        paneldraw::line(plot.left, plot.yOf(0.0), plot.right, plot.yOf(0.0));
        glLineWidth(1.0f);
    }

    // tick labels
    for (double v : plot.y.ticks)
        labtext::drawRight(plot.left - 6.0f, plot.yOf(v) + 6.0f, labtext::large, plot.yLabel(v));
    for (double t : plot.t.ticks) {
        const std::string text = chart::shortestPlain(t);
        const float tw = static_cast<float>(labtext::width(labtext::large, text));
        labtext::draw(plot.xOf(t) - tw / 2.0f, plot.bottom + 20.0f, labtext::large, text);
    }
    labtext::drawRight(plot.right, plot.bottom + 40.0f, labtext::large, "time t (s)");
}

// Per pixel column the lowest and highest value, joined column to column. The widest bands go
// down first and every line has a pale edge, so a steady method's thin line stays in sight on top
// of a wobbling one's band.
void drawSeries(const Plot& plot, const std::vector<LabSample>& samples, const std::vector<Method>& methods)
{
    const int columnsAcross = std::max(1, static_cast<int>(plot.right - plot.left));
    struct Series {
        Method method;
        std::vector<chartcolumns::Column> columns;
        double spread = 0.0;  // mean height of its band in pixels
    };
    std::vector<Series> series;
    series.reserve(methods.size());
    for (Method m : methods) {
        Series one{m, chartcolumns::extremes(samples, LabState::index(m), columnsAcross, plot.t.high,
                                             plot.logarithmic)};
        for (const chartcolumns::Column& c : one.columns)
            one.spread += std::fabs(plot.yOf(c.low) - plot.yOf(c.high));
        if (!one.columns.empty())
            one.spread /= static_cast<double>(one.columns.size());
        series.push_back(std::move(one));
    }
    std::stable_sort(series.begin(), series.end(),
                     [](const Series& a, const Series& b) { return a.spread > b.spread; });
    glEnable(GL_BLEND);
    auto strip = [&](const Series& one) {
        glBegin(GL_LINE_STRIP);
            for (const chartcolumns::Column& c : one.columns) {
                const float x = plot.left + static_cast<float>(c.index);
                glVertex2f(x, plot.yOf(c.lowFirst ? c.low : c.high));
                if (c.low != c.high)
                    glVertex2f(x, plot.yOf(c.lowFirst ? c.high : c.low));
            }
        glEnd();
    };
    for (const Series& one : series) {
        glLineWidth(4.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
        strip(one);
        glLineWidth(2.0f);
        paneldraw::colour(methodInfo(one.method).colour, 0.95f);
        strip(one);
    }
    glLineWidth(1.0f);
}

}  // namespace

ErrorChart::ErrorChart(const LabState& state) : lab(state)
{
}

void ErrorChart::drawContent(const PanelRect& strip, const PanelRect& body)
{
    const std::vector<Method> methods = lab.shownMethods();
    const std::vector<LabSample>& samples = lab.recording().samples();

    // the mode shown, and the key that switches it; against the reference solution the error is
    // the energy's distance from the reference's at the same time
    if (lab.usesReference() && logarithmic)
        paneldraw::fittedTitle({"Energy error |E - E ref| / E0, logarithmic scale (key y: linear)",
                                "Energy error against the reference, log scale (y: linear)",
                                "Energy error, log scale (y: linear)"},
                               strip.width);
    else if (lab.usesReference())
        paneldraw::fittedTitle({"Energy error (E - E ref) / E0, linear scale (key y: logarithmic)",
                                "Energy error against the reference, linear (y: log)",
                                "Energy error, linear scale (y: log)"},
                               strip.width);
    else if (logarithmic)
        paneldraw::fittedTitle({"Energy error |E - E0| / E0, logarithmic scale (key y: linear)",
                                "Energy error, logarithmic scale (key y: linear)",
                                "Energy error, log scale (y: linear)"},
                               strip.width);
    else
        paneldraw::fittedTitle({"Energy error (E - E0) / E0, linear scale (key y: logarithmic)",
                                "Energy error, linear scale (key y: logarithmic)",
                                "Energy error, linear scale (y: log)"},
                               strip.width);

    const std::vector<Entry> entries = legendEntries(lab, methods);
    const Legend legend = arrangeLegend(entries, body);
    drawLegend(entries, legend, body);

    Plot plot{static_cast<float>(body.left) + leftMargin, static_cast<float>(body.right()) - rightMargin,
              static_cast<float>(body.top) + legend.height(), static_cast<float>(body.bottom()) - bottomMargin,
              logarithmic, chart::fromZero(samples.empty() ? 0.0 : samples.back().time, 10.0),
              errorAxis(samples, methods, logarithmic)};
    if (plot.right - plot.left < 10.0f || plot.bottom - plot.top < 10.0f)
        return;
    // the widest tick label sets the left margin, so none is cut at the panel's edge
    for (double v : plot.y.ticks)
        plot.left = std::max(plot.left, static_cast<float>(body.left) + 12.0f +
                                            static_cast<float>(labtext::width(labtext::large, plot.yLabel(v))));
    if (plot.right - plot.left < 10.0f)
        return;

    drawAxes(plot, lab.exactShown());
    drawSeries(plot, samples, methods);
}
