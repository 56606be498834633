#include "lab/ErrorChart.h"

#include "lab/ChartColumns.h"
#include "lab/ChartScale.h"
#include "lab/LabState.h"
#include "lab/LabText.h"
#include "lab/PanelDrawing.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr float leftMargin = 66.0f;   // at least: room for tick labels such as "-2.5e-4"
constexpr float rightMargin = 14.0f;
constexpr float bottomMargin = 46.0f; // time labels and the axis name
constexpr float legendRow = 22.0f;

}  // namespace

ErrorChart::ErrorChart(const LabState& state) : lab(state)
{
}

void ErrorChart::drawPanel(int, int width, int height)
{
    const std::vector<Method> methods = lab.shownMethods();
    const std::vector<LabSample>& samples = lab.recording().samples();
    const float w = static_cast<float>(width);

    // the mode shown, and the key that switches it
    if (logarithmic)
        paneldraw::fittedTitle({"Energy error |E - E0| / E0, logarithmic scale (key y: linear)",
                                "Energy error, logarithmic scale (key y: linear)",
                                "Energy error, log scale (y: linear)"},
                               width);
    else
        paneldraw::fittedTitle({"Energy error (E - E0) / E0, linear scale (key y: logarithmic)",
                                "Energy error, linear scale (key y: logarithmic)",
                                "Energy error, linear scale (y: log)"},
                               width);

    // Legend: two columns of the shown methods over the plot, and the exact motion, whose
    // energy does not change: the zero line.
    struct Entry {
        unsigned colour;
        const char* title;
        const char* shortTitle;  // the name the study tool takes
    };
    std::vector<Entry> legend;
    legend.reserve(methods.size() + 1);
    for (Method m : methods)
        legend.push_back({methodInfo(m).colour, methodInfo(m).title, methodInfo(m).name});
    if (lab.exactShown())
        legend.push_back({exactMotionColour, lab.usesReference() ? "Reference" : "Exact motion", lab.exactName()});
    // The legend in columns side by side, each after the widest title of the one before: the
    // first arrangement that fits the width and leaves the plot at least half the body, large
    // font first; no title is ever cut.
    struct Arrangement {
        void* font;
        float row;
        int columns;
        bool shortTitles;
    };
    const Arrangement arrangements[] = {
        {labtext::large, legendRow, 2, false}, {labtext::large, legendRow, 1, false},
        {labtext::small, 15.0f, 3, false},     {labtext::small, 15.0f, 2, false},
        {labtext::small, 15.0f, 3, true},      {labtext::small, 15.0f, 2, true},
        {labtext::small, 15.0f, 1, true},
    };
    auto titleOf = [](const Entry& e, const Arrangement& a) {
        return a.shortTitles ? e.shortTitle : e.title;
    };
    Arrangement use = arrangements[0];
    std::vector<float> columnX;
    int legendRows = 0;
    for (const Arrangement& a : arrangements) {
        use = a;
        columnX.assign(1, 10.0f);
        for (int c = 0; c < a.columns; ++c) {
            int widest = 0;
            for (size_t i = static_cast<size_t>(c); i < legend.size(); i += static_cast<size_t>(a.columns))
                widest = std::max(widest, labtext::width(a.font, titleOf(legend[i], a)));
            columnX.push_back(columnX.back() + 22.0f + static_cast<float>(widest) + 14.0f);
        }
        legendRows = (static_cast<int>(legend.size()) + a.columns - 1) / a.columns;
        const float legendHeight = a.row * static_cast<float>(legendRows) + 16.0f;
        if (columnX.back() - 14.0f <= w - 4.0f && legendHeight <= static_cast<float>(height) / 2.0f)
            break;
    }
    for (size_t i = 0; i < legend.size(); ++i) {
        const size_t column = i % static_cast<size_t>(use.columns);
        const size_t row = i / static_cast<size_t>(use.columns);
        const float lx = columnX[column];
        const float ly = 15.0f + use.row * static_cast<float>(row + 1);
        const float swatch = use.row / legendRow;
        paneldraw::colour(legend[i].colour);
        paneldraw::fillRect(lx, ly - 9.0f * swatch, lx + 16.0f, ly - 4.0f * swatch);
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(lx + 22.0f, ly, use.font, titleOf(legend[i], use));
    }

    float left = leftMargin;
    const float right = w - rightMargin;
    const float top = 15.0f + use.row * static_cast<float>(legendRows) + 16.0f;
    const float bottom = static_cast<float>(height + 15) - bottomMargin;
    if (right - left < 10.0f || bottom - top < 10.0f)
        return;

    // Ranges over everything recorded for the shown methods.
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
    const double tLast = samples.empty() ? 0.0 : samples.back().time;
    const chartscale::Axis tAxis = chartscale::time(tLast, 10.0);
    const chartscale::Axis yAxis = logarithmic
        ? chartscale::logDecades(minPositive == HUGE_VAL ? 1e-16 : minPositive,
                                 maxAbs > 0.0 ? maxAbs : 1e-15)
        : chartscale::symmetric(maxAbs, 1e-9);
    // the widest tick label sets the left margin, so none is cut at the panel's edge
    auto tickLabel = [&](double v) {
        return (!logarithmic && v > 0.0 ? "+" : "") + labtext::scientific(v);
    };
    for (double v : yAxis.ticks)
        left = std::max(left, 12.0f + static_cast<float>(labtext::width(labtext::large, tickLabel(v))));
    if (right - left < 10.0f)
        return;

    // value -> pixel
    const double yLow = logarithmic ? std::log10(yAxis.low) : yAxis.low;
    const double yHigh = logarithmic ? std::log10(yAxis.high) : yAxis.high;
    auto yOf = [&](double v) {
        double u = logarithmic ? std::log10(std::max(std::fabs(v), yAxis.low)) : v;
        u = std::clamp(u, yLow, yHigh);
        return static_cast<float>(bottom - (u - yLow) / (yHigh - yLow) * (bottom - top));
    };
    auto xOf = [&](double t) {
        return static_cast<float>(left + t / tAxis.high * (right - left));
    };

    // grid
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 0.15f);
    for (double v : yAxis.ticks)
        paneldraw::line(left, yOf(v), right, yOf(v));
    for (double t : tAxis.ticks)
        paneldraw::line(xOf(t), top, xOf(t), bottom);

    // axes and the zero line
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
        glVertex2f(left, top);
        glVertex2f(right, top);
        glVertex2f(right, bottom);
        glVertex2f(left, bottom);
    glEnd();
    if (!logarithmic) {
        glLineWidth(lab.exactShown() ? 2.0f : 1.0f);
        paneldraw::line(left, yOf(0.0), right, yOf(0.0));
        glLineWidth(1.0f);
    }

    // tick labels
    for (double v : yAxis.ticks) {
        labtext::drawRight(left - 6.0f, yOf(v) + 6.0f, labtext::large, tickLabel(v));
    }
    for (double t : tAxis.ticks) {
        const std::string text = labtext::plain(t);
        const float tw = static_cast<float>(labtext::width(labtext::large, text));
        labtext::draw(xOf(t) - tw / 2.0f, bottom + 20.0f, labtext::large, text);
    }
    labtext::drawRight(right, bottom + 40.0f, labtext::large, "time t (s)");

    // The series: per pixel column the lowest and highest value, joined column to column. The
    // widest bands go down first and every line has a pale edge, so a steady method's thin line
    // stays in sight on top of a wobbling one's band.
    const int columnsAcross = std::max(1, static_cast<int>(right - left));
    struct Series {
        Method method;
        std::vector<chartcolumns::Column> columns;
        double spread = 0.0;  // mean height of its band in pixels
    };
    std::vector<Series> series;
    series.reserve(methods.size());
    for (Method m : methods) {
        Series one{m, chartcolumns::extremes(samples, LabState::index(m), columnsAcross,
                                             tAxis.high, logarithmic)};
        for (const chartcolumns::Column& c : one.columns)
            one.spread += std::fabs(yOf(c.low) - yOf(c.high));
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
                const float x = left + static_cast<float>(c.index);
                glVertex2f(x, yOf(c.lowFirst ? c.low : c.high));
                if (c.low != c.high)
                    glVertex2f(x, yOf(c.lowFirst ? c.high : c.low));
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
