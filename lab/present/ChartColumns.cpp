#include "lab/present/ChartColumns.h"

#include "chart/ColumnThinner.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace chartcolumns {
namespace {

const PendulumState& stateOf(const Recording& r, std::size_t i, int method)
{
    if (method == truthSeries)
        return r.truth(i);
    return r.state(i, method);
}

// The thinner's points of one unbroken piece, merged into columns.
void appendPiece(const chart::ColumnThinner& thinner, std::vector<Column>& out)
{
    bool first = true;
    for (const chart::ColumnPoint& p : thinner.points()) {
        const int index = static_cast<int>(p.column);
        // The thinner keeps a column's extremes in the order they came: one point, or two.
        if (!first && out.back().index == index) {
            Column& c = out.back();
            c.lowFirst = p.y >= c.low;
            c.low = std::min(c.low, p.y);
            c.high = std::max(c.high, p.y);
        } else {
            out.push_back(Column{index, p.y, p.y, true, first && !out.empty()});
        }
        first = false;
    }
}

// Into (-pi, pi]; a chart thins every sample of the record each frame, and nearly all of them
// are there already, so the remainder is taken only for the rest.
double wrapped(double d)
{
    return d > -pi && d <= pi ? d : wrapAngleDifference(d);
}

}  // namespace

double valueOf(const Recording& r, std::size_t i, ChartQuantity quantity, int method)
{
    switch (quantity) {
    case ChartQuantity::energyError:
        return method == truthSeries ? 0.0 : r.relativeError(i, method);
    case ChartQuantity::angle:
        return wrapped(stateOf(r, i, method).angle - pi);
    case ChartQuantity::angleError:
        return std::fabs(wrapped(stateOf(r, i, method).angle - r.truth(i).angle));
    }
    return 0.0;
}

Span spanOf(ChartQuantity quantity, double now)
{
    if (quantity == ChartQuantity::angle && now > angleWindow)
        return {now - angleWindow, now};
    return {0.0, now};
}

std::vector<Column> extremes(const Recording& samples, ChartQuantity quantity, int method, int columns, Span span,
                             bool magnitudes, double lastTime)
{
    std::vector<Column> out;
    const double width = span.high - span.low;
    if (columns < 1 || !(width > 0.0))
        return out;
    const chart::Values values = magnitudes ? chart::Values::magnitude : chart::Values::asGiven;
    chart::ColumnThinner thinner(chart::Keep::extremes, values);
    double previous = 0.0;
    bool any = false;
    for (std::size_t i = samples.firstAt(span.low); i < samples.size(); ++i) {
        const double time = samples.time(i);
        if (time > lastTime)
            break;
        const double v = valueOf(samples, i, quantity, method);
        // Round through the top: from near +pi to near -pi or back in one sample.
        if (quantity == ChartQuantity::angle && any && std::fabs(v - previous) > pi) {
            appendPiece(thinner, out);
            thinner = chart::ColumnThinner(chart::Keep::extremes, values);
        }
        previous = v;
        any = true;
        // Columns 0 .. columns: a sample at the span's end has the right edge's column to itself.
        const int column = static_cast<int>((time - span.low) / width * columns);
        thinner.add(std::clamp(column, 0, columns), time, v);
    }
    appendPiece(thinner, out);
    return out;
}

}  // namespace chartcolumns
