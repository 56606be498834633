#include "lab/ErrorChart.h"

#include "lab/ChartScale.h"
#include "lab/LabState.h"
#include "lab/LabText.h"
#include "lab/PanelDrawing.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float leftMargin = 66.0f;   // room for tick labels such as "-2.5e-4"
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

    paneldraw::title(logarithmic ? "Energy error |E - E0| / E0, logarithmic (y: linear)"
                                 : "Energy error (E - E0) / E0 (y: logarithmic)");

    // Legend: two columns of the shown methods over the plot, and the exact motion, whose
    // energy does not change: the zero line.
    struct Entry {
        unsigned colour;
        const char* title;
    };
    std::vector<Entry> legend;
    legend.reserve(methods.size() + 1);
    for (Method m : methods)
        legend.push_back({methodInfo(m).colour, methodInfo(m).title});
    if (lab.exactShown())
        legend.push_back({exactMotionColour, "Exact motion"});
    // The second column starts after the widest title of the first.
    const int columns = 2;
    const int legendRows = (static_cast<int>(legend.size()) + columns - 1) / columns;
    int firstColumnWidth = 0;
    for (size_t i = 0; i < legend.size(); i += columns)
        firstColumnWidth = std::max(firstColumnWidth, labtext::width(labtext::large, legend[i].title));
    const float secondColumn = 10.0f + 22.0f + static_cast<float>(firstColumnWidth) + 14.0f;
    for (size_t i = 0; i < legend.size(); ++i) {
        const size_t column = i % columns, row = i / columns;
        const float lx = column == 0 ? 10.0f : secondColumn;
        const float ly = 15.0f + legendRow * static_cast<float>(row + 1);
        paneldraw::colour(legend[i].colour);
        paneldraw::fillRect(lx, ly - 9.0f, lx + 16.0f, ly - 4.0f);
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(lx + 22.0f, ly, labtext::large, legend[i].title);
    }

    const float left = leftMargin;
    const float right = w - rightMargin;
    const float top = 15.0f + legendRow * static_cast<float>(legendRows) + 16.0f;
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
        const std::string text = (!logarithmic && v > 0.0 ? "+" : "") + labtext::scientific(v);
        labtext::drawRight(left - 6.0f, yOf(v) + 6.0f, labtext::large, text);
    }
    for (double t : tAxis.ticks) {
        const std::string text = labtext::plain(t);
        const float tw = static_cast<float>(labtext::width(labtext::large, text));
        labtext::draw(xOf(t) - tw / 2.0f, bottom + 20.0f, labtext::large, text);
    }
    labtext::drawRight(right, bottom + 40.0f, labtext::large, "time t (s)");

    // The series: per pixel column the lowest and highest value, joined column to column.
    glEnable(GL_BLEND);
    glLineWidth(2.0f);
    const int columnsAcross = std::max(1, static_cast<int>(right - left));
    for (Method m : methods) {
        const int k = LabState::index(m);
        paneldraw::colour(methodInfo(m).colour, 0.95f);
        glBegin(GL_LINE_STRIP);
        int column = -1;
        double low = 0.0, high = 0.0;
        bool rising = true;
        auto flush = [&](int c) {
            if (c < 0)
                return;
            const float x = left + static_cast<float>(c);
            // Draw the column's extremes in the order the values went, so a steady rise or fall
            // stays a clean line.
            glVertex2f(x, yOf(rising ? low : high));
            if (low != high)
                glVertex2f(x, yOf(rising ? high : low));
        };
        for (const LabSample& s : samples) {
            const double v = s.relativeError[k];
            const int c = std::min(columnsAcross,
                                   static_cast<int>((s.time / tAxis.high) * columnsAcross));
            if (c != column) {
                flush(column);
                column = c;
                rising = true;
                low = high = v;
            } else {
                rising = v >= high ? true : (v <= low ? false : rising);
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        flush(column);
        glEnd();
    }
    glLineWidth(1.0f);
}
