#include "lab/panels/TimeChart.h"

#include "chart/Axis.h"
#include "chart/LegendLayout.h"
#include "chart/PixelScale.h"
#include "chart/TimeAxes.h"
#include "chart/PolylineThinner.h"
#include "chart/TickLabels.h"
#include "chart/TickSpacing.h"
#include "engine/shared/EngineState.h"
#include "lab/present/ChartColumns.h"
#include "lab/present/ChartFrame.h"
#include "lab/present/TimeChartWording.h"
#include "lab/model/LabModel.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/gl/PatternLine.h"
#include "lab/present/PanelStyle.h"
#include "pendulum/Angles.h"
#include "pendulum/MethodLooks.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float lineTolerance = 0.25f;  // pixels a thinned line may stray from its columns

// One line of the legend: a shown method, or the exact motion (the reference solution where there
// is no exact motion), with the name the study tool takes as its short title and its mark.
struct Entry {
    MethodLook look;
    bool truth;
    chart::LegendTitle title;
};

std::vector<Entry> legendEntries(const LabModel& model, const std::vector<Method>& methods)
{
    const Ensemble& runs = model.ensemble();
    const std::vector<MethodLook> looks = looksFor(methods);
    std::vector<Entry> entries;
    entries.reserve(methods.size() + 1);
    for (size_t i = 0; i < methods.size(); ++i)
        entries.push_back({looks[i], false, {methodInfo(methods[i]).title, methodInfo(methods[i]).name, ""}});
    if (model.settings().truthShown)
        entries.push_back({exactMotionLook, true,
                           {runs.usesReference() ? "Reference" : "Exact motion", runs.truthName(), ""}});
    std::vector<chart::LegendTitle> titles;
    titles.reserve(entries.size());
    for (const Entry& e : entries)
        titles.push_back(e.title);
    chart::markTitles(titles);
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].title = titles[i];
    return entries;
}

// Each entry a sample of its line, in its pattern, beside its name.
void drawLegend(const TextStyle& style, const std::vector<Entry>& entries, const chart::LegendLayout& legend,
                const PanelRect& body, const PanelStyle& look)
{
    if (!legend.shown)
        return;
    const labtext::TextBatch batch;  // each sample lies beside its name
    const chart::LegendArrangement& a = legend.arrangement;
    const auto columns = static_cast<size_t>(legend.columns());
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t column = i % columns;
        const size_t row = i / columns;
        const float lx = legend.columnX[column];
        const float ly = static_cast<float>(body.top) + a.row * static_cast<float>(row + 1);
        // the sample a little above the baseline, about the middle of a lowercase letter
        const float middle = ly - a.row * 6.5f / 22.0f;
        const Entry& e = entries[i];
        patternline::sample(lx, lx + style.px(22.0f), middle,
                            patternline::pen(e.look.pattern, e.truth ? look.methodLine + 1.0f : look.methodLine,
                                             e.look.colour));
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(lx + style.px(28.0f), ly, chartframe::faceOf(style, a.face), legend.titleOf(e.title));
    }
}

// The plot's rectangle in the panel and its axes: time along x, the error along y, each laid
// along its pixels by the chart core's one mapping (a GL panel cannot clip its lines, so values
// are held within the axes).
struct Plot {
    float left, right, top, bottom;
    bool logarithmic;
    chart::Axis t, y;
    bool plainLabels = false;  // 0.5 rather than 5e-1: an angle's ticks

    float xOf(double time) const { return static_cast<float>(chart::PixelScale{t, left, right}.pixel(time)); }
    float yOf(double v) const { return static_cast<float>(chart::PixelScale{y, bottom, top}.heldPixel(v)); }
    std::string yLabel(double v) const
    {
        return (!logarithmic && v > 0.0 ? "+" : "") + (plainLabels ? chart::shortestPlain(v) : chart::compactScientific(v));
    }
};

// What the chart plots, and on which scale.
struct Quantity {
    ChartQuantity what;
    bool logarithmic;
};

Quantity quantityOf(const ViewOptions& view)
{
    switch (view.chart) {
    case ChartQuantity::angle: return {ChartQuantity::angle, false};
    case ChartQuantity::angleError: return {ChartQuantity::angleError, true};
    case ChartQuantity::energyError: break;
    }
    return {ChartQuantity::energyError, view.logarithmic};
}

// The series drawn: the shown methods and, for the angle itself, the exact motion's beside them.
std::vector<int> seriesOf(const LabModel& model, const std::vector<Method>& methods, const Quantity& q)
{
    std::vector<int> series;
    if (q.what == ChartQuantity::angle && model.settings().truthShown)
        series.push_back(chartcolumns::truthSeries);
    for (Method m : methods)
        series.push_back(m.index());
    return series;
}

// The y axis over everything recorded in the chart's span for the series drawn.
chart::Axis valueAxis(const Recording& samples, chartcolumns::Span span, const std::vector<int>& series,
                      const Quantity& q)
{
    double maxAbs = 0.0, minPositive = HUGE_VAL;
    for (size_t i = samples.firstAt(span.low); i < samples.size(); ++i)
        for (int k : series) {
            const double e = std::fabs(chartcolumns::valueOf(samples, i, q.what, k));
            if (!std::isfinite(e)) {
                maxAbs = HUGE_VAL;
                continue;
            }
            maxAbs = std::max(maxAbs, e);
            if (e > 0.0)
                minPositive = std::min(minPositive, e);
        }
    return q.what == ChartQuantity::angle ? chart::angleAxis(maxAbs) : chart::errorAxis(maxAbs, minPositive, q.logarithmic);
}

// The y axis's labels that keep clear of each other: digits are about three quarters of the
// face's em high, and a little room between two.
std::vector<bool> yLabelsKept(const TextStyle& style, const Plot& plot)
{
    const double height = 0.75 * style.size(style.body).pixels;
    return chart::labelsKept(chart::PixelScale{plot.y, plot.bottom, plot.top},
                             std::vector<double>(plot.y.ticks.size(), height), style.px(6.0f));
}

// The plot's frame, a black line around it.
void drawFrame(const Plot& plot)
{
    glLineWidth(1.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
        glVertex2f(plot.left, plot.top);
        glVertex2f(plot.right, plot.top);
        glVertex2f(plot.right, plot.bottom);
        glVertex2f(plot.left, plot.bottom);
    glEnd();
}

void drawAxes(const TextStyle& style, const Plot& plot, bool boldZero, const char* yName, const PanelStyle& look)
{
    // grid
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, look.gridAlpha);
    for (double v : plot.y.ticks)
        paneldraw::line(plot.left, plot.yOf(v), plot.right, plot.yOf(v));
    for (double t : plot.t.ticks)
        paneldraw::line(plot.xOf(t), plot.top, plot.xOf(t), plot.bottom);

    // axes and the zero line
    drawFrame(plot);
    if (!plot.logarithmic) {
        glLineWidth(boldZero ? 2.0f : 1.0f);
        paneldraw::line(plot.left, plot.yOf(0.0), plot.right, plot.yOf(0.0));
        glLineWidth(1.0f);
    }

    // tick labels, after every line of the axes; those that would overlap a neighbour left out
    const labtext::TextBatch batch;
    const std::vector<bool> yKept = yLabelsKept(style, plot);
    for (size_t i = 0; i < plot.y.ticks.size(); ++i)
        if (yKept[i])
            labtext::drawRight(plot.left - style.px(6.0f), plot.yOf(plot.y.ticks[i]) + style.px(6.0f), style.body,
                               plot.yLabel(plot.y.ticks[i]));
    std::vector<std::string> tLabels;
    std::vector<double> tWidths;
    for (double t : plot.t.ticks) {
        tLabels.push_back(chart::shortestPlain(t));
        tWidths.push_back(labtext::width(style.body, tLabels.back()));
    }
    const std::vector<bool> tKept =
        chart::labelsKept(chart::PixelScale{plot.t, plot.left, plot.right}, tWidths, style.px(10.0f));
    for (size_t i = 0; i < plot.t.ticks.size(); ++i)
        if (tKept[i])
            labtext::draw(plot.xOf(plot.t.ticks[i]) - static_cast<float>(tWidths[i]) / 2.0f,
                          plot.bottom + style.px(20.0f), style.body, tLabels[i]);
    const float nameLine = plot.bottom + style.px(40.0f);
    labtext::drawRight(plot.right, nameLine, style.body, "time t (s)");
    // what the y axis measures, where the time's name leaves room
    const float room = plot.right - plot.left - static_cast<float>(labtext::width(style.body, "time t (s)")) - style.px(20.0f);
    if (static_cast<float>(labtext::width(style.body, yName)) <= room)
        labtext::draw(plot.left, nameLine, style.body, yName);
}

// Per pixel column the lowest and highest value, joined column to column and broken where an
// angle wraps round, in the method's pattern. The widest bands go down first and every line has a
// pale edge, so a steady method's thin line stays in sight on top of a wobbling one's band; the
// exact motion goes down first of all, wider, so that a method on it leaves it showing at both
// sides. Each method's marks go over its own line; a run that stopped ends in a cross.
void drawSeries(const Plot& plot, const Ensemble& ensemble, const std::vector<int>& keys,
                const std::vector<Method>& methods, const Quantity& q, const PanelStyle& style)
{
    const Recording& samples = ensemble.recording();
    const std::vector<MethodLook> looks = looksFor(methods);
    auto lookOfSeries = [&](int key) {
        for (size_t i = 0; i < methods.size(); ++i)
            if (methods[i].index() == key)
                return looks[i];
        return exactMotionLook;
    };
    const int columnsAcross = std::max(1, static_cast<int>(plot.right - plot.left));
    struct Series {
        int key;
        int order;  // among the methods shown
        std::vector<chartcolumns::Column> columns;
        double spread = 0.0;  // mean height of its band in pixels
    };
    std::vector<Series> series;
    series.reserve(keys.size());
    for (int k : keys) {
        const double last = k == chartcolumns::truthSeries ? HUGE_VAL : ensemble.lastTime(Method(k));
        const int order = static_cast<int>(std::find(methods.begin(), methods.end(), Method(k)) - methods.begin());
        Series one{k, order, chartcolumns::extremes(samples, q.what, k, columnsAcross, {plot.t.low, plot.t.high},
                                                    plot.logarithmic, last)};
        for (const chartcolumns::Column& c : one.columns)
            one.spread += std::fabs(plot.yOf(c.low) - plot.yOf(c.high));
        if (!one.columns.empty())
            one.spread /= static_cast<double>(one.columns.size());
        if (k == chartcolumns::truthSeries)
            one.spread = HUGE_VAL;
        series.push_back(std::move(one));
    }
    std::stable_sort(series.begin(), series.end(),
                     [](const Series& a, const Series& b) { return a.spread > b.spread; });
    glEnable(GL_BLEND);
    // A series' line: a strip per stretch between breaks, its vertices thinned to those that shape
    // it on screen (a smooth drift comes as hundreds of columns, two vertices each).
    auto runsOf = [&](const Series& one) {
        std::vector<std::vector<chart::PixelPoint>> runs(1);
        for (const chartcolumns::Column& c : one.columns) {
            if (c.breakBefore && !runs.back().empty())
                runs.emplace_back();
            const float x = plot.left + static_cast<float>(c.index);
            runs.back().push_back({x, plot.yOf(c.lowFirst ? c.low : c.high)});
            if (c.low != c.high)
                runs.back().push_back({x, plot.yOf(c.lowFirst ? c.high : c.low)});
        }
        for (std::vector<chart::PixelPoint>& run : runs) {
            std::vector<chart::PixelPoint> kept;
            for (size_t i : chart::thinPolyline(run, lineTolerance))
                kept.push_back(run[i]);
            run = std::move(kept);
        }
        return runs;
    };
    // the runs one after the other, the pattern carried on across the breaks
    auto strip = [](const std::vector<std::vector<chart::PixelPoint>>& runs, const patternline::Pen& pen) {
        float travelled = 0.0f;
        for (const std::vector<chart::PixelPoint>& run : runs)
            patternline::draw(run, pen, travelled);
    };
    for (const Series& one : series) {
        const std::vector<std::vector<chart::PixelPoint>> lines = runsOf(one);
        if (one.key == chartcolumns::truthSeries) {
            strip(lines, patternline::pen(exactMotionLook.pattern, style.exactLine, exactMotionLook.colour, 0.75f));
            continue;
        }
        const MethodLook look = lookOfSeries(one.key);
        // the edge in the line's own dashes, so that its gaps show what lies beneath
        patternline::Pen edge = patternline::pen(look.pattern, style.methodEdge, 0xFFFFFF, 0.7f);
        edge.lengths = style.methodLine / 2.0f;
        strip(lines, edge);
        const patternline::Pen line = patternline::pen(look.pattern, style.methodLine, look.colour, 0.95f);
        strip(lines, line);
        // each method's marks a share of the spacing on from the one before, so that marks on
        // lines that lie together fall side by side instead of on each other
        float travelled = markSpacing * line.lengths * static_cast<float>(one.order) / static_cast<float>(looks.size());
        for (const std::vector<chart::PixelPoint>& run : lines)
            patternline::marks(run, line, travelled);
        // a run that stopped: a cross where its line ends
        if (ensemble.run(Method(one.key)).stopped() && !lines.back().empty()) {
            const chart::PixelPoint end = lines.back().back();
            paneldraw::colour(look.colour, 1.0f);
            glLineWidth(3.0f);
            glBegin(GL_LINES);
                glVertex2f(end.x - 6.0f, end.y - 6.0f);
                glVertex2f(end.x + 6.0f, end.y + 6.0f);
                glVertex2f(end.x - 6.0f, end.y + 6.0f);
                glVertex2f(end.x + 6.0f, end.y - 6.0f);
            glEnd();
        }
    }
    glLineWidth(1.0f);
}

}  // namespace

TimeChart::TimeChart(const LabModel& model) : model(model)
{
}

void TimeChart::drawContent(const PanelRect& strip, const PanelRect& body)
{
    const std::vector<Method> methods = model.shownMethods();
    const Recording& samples = model.ensemble().recording();
    const ViewOptions& view = model.view();
    const Quantity q = quantityOf(view);
    const TextStyle style = labtext::style(windowWidth, windowHeight, view.textSize);

    const timechart::Wording wording = timechart::wordingOf(view.chart, view.logarithmic, model.ensemble().usesReference());
    paneldraw::fittedTitle(style, {wording.titles[0], wording.titles[1], wording.titles[2]}, strip.width);

    const PanelStyle look = panelStyle(view.theme);
    const std::vector<Entry> entries = legendEntries(model, methods);
    std::vector<chart::LegendTitle> titles;
    titles.reserve(entries.size());
    for (const Entry& e : entries)
        titles.push_back(e.title);
    const chart::LegendLayout legend = chartframe::legend(style, titles, body);
    drawLegend(style, entries, legend, body, look);

    const std::vector<int> series = seriesOf(model, methods, q);
    const chartcolumns::Span span = chartcolumns::spanOf(q.what, samples.empty() ? 0.0 : samples.time(samples.size() - 1));
    // a window's ticks move with it, at round seconds
    const chart::Axis time = span.low > 0.0 ? chart::linear(span.low, span.high, 5.0) : chart::fromZero(span.high, 10.0);
    const chartframe::PlotBox box = chartframe::plotBox(style, legend, body);
    Plot plot{box.left, box.right, box.top, box.bottom, q.logarithmic, time, valueAxis(samples, span, series, q),
              q.what == ChartQuantity::angle};
    if (plot.right - plot.left < 10.0f || plot.bottom - plot.top < 10.0f)
        return;
    // the widest tick label shown sets the left margin, so none is cut at the panel's edge
    const std::vector<bool> yKept = yLabelsKept(style, plot);
    for (size_t i = 0; i < plot.y.ticks.size(); ++i)
        if (yKept[i])
            plot.left = std::max(plot.left, static_cast<float>(body.left) + style.px(12.0f) +
                                                static_cast<float>(labtext::width(style.body, plot.yLabel(plot.y.ticks[i]))));
    if (plot.right - plot.left < 10.0f)
        return;

    drawAxes(style, plot, model.settings().truthShown && q.what == ChartQuantity::energyError, wording.yName, look);
    drawSeries(plot, model.ensemble(), series, methods, q, look);
    // the frame again over the lines: a line held at an end of a logarithmic axis, its pale edge
    // with it, would otherwise hide the plot's edge there
    drawFrame(plot);
}
