#include "lab/present/ChartColumns.h"

#include "chart/ColumnThinner.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace chartcolumns {
namespace {

const PendulumState& stateOf(const LabSample& s, int method)
{
    if (method == truthSeries)
        return s.truth;
    return s.states[static_cast<size_t>(method)];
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

double valueOf(const LabSample& s, Quantity quantity, int method)
{
    switch (quantity) {
    case Quantity::energyError:
        return method == truthSeries ? 0.0 : s.relativeError[static_cast<size_t>(method)];
    case Quantity::angle:
        return wrapped(stateOf(s, method).angle - pi);
    case Quantity::angleError:
        return std::fabs(wrapped(stateOf(s, method).angle - s.truth.angle));
    }
    return 0.0;
}

Span spanOf(Quantity quantity, double now)
{
    if (quantity == Quantity::angle && now > angleWindow)
        return {now - angleWindow, now};
    return {0.0, now};
}

std::size_t firstAt(const std::vector<LabSample>& samples, double t)
{
    const auto first = std::lower_bound(samples.begin(), samples.end(), t,
                                        [](const LabSample& s, double time) { return s.time < time; });
    return static_cast<std::size_t>(first - samples.begin());
}

std::vector<Column> extremes(const std::vector<LabSample>& samples, Quantity quantity, int method,
                             int columns, Span span, bool magnitudes)
{
    std::vector<Column> out;
    const double width = span.high - span.low;
    if (columns < 1 || !(width > 0.0))
        return out;
    const chart::Values values = magnitudes ? chart::Values::magnitude : chart::Values::asGiven;
    chart::ColumnThinner thinner(chart::Keep::extremes, values);
    double previous = 0.0;
    bool any = false;
    for (auto it = samples.begin() + static_cast<std::ptrdiff_t>(firstAt(samples, span.low)); it != samples.end(); ++it) {
        const LabSample& s = *it;
        const double v = valueOf(s, quantity, method);
        // Round through the top: from near +pi to near -pi or back in one sample.
        if (quantity == Quantity::angle && any && std::fabs(v - previous) > pi) {
            appendPiece(thinner, out);
            thinner = chart::ColumnThinner(chart::Keep::extremes, values);
        }
        previous = v;
        any = true;
        // Columns 0 .. columns: a sample at the span's end has the right edge's column to itself.
        const int column = static_cast<int>((s.time - span.low) / width * columns);
        thinner.add(std::clamp(column, 0, columns), s.time, v);
    }
    appendPiece(thinner, out);
    return out;
}

}  // namespace chartcolumns
