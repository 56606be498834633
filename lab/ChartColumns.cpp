#include "lab/ChartColumns.h"

#include "chart/ColumnThinner.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>

namespace chartcolumns {
namespace {

constexpr double pi = 3.14159265358979323846;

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

std::vector<Column> extremes(const std::vector<LabSample>& samples, Quantity quantity, int method,
                             int columns, double tHigh, bool magnitudes)
{
    std::vector<Column> out;
    if (columns < 1 || !(tHigh > 0.0))
        return out;
    const chart::Values values = magnitudes ? chart::Values::magnitude : chart::Values::asGiven;
    chart::ColumnThinner thinner(chart::Keep::extremes, values);
    double previous = 0.0;
    bool any = false;
    for (const LabSample& s : samples) {
        const double v = valueOf(s, quantity, method);
        // Round through the top: from near +pi to near -pi or back in one sample.
        if (quantity == Quantity::angle && any && std::fabs(v - previous) > pi) {
            appendPiece(thinner, out);
            thinner = chart::ColumnThinner(chart::Keep::extremes, values);
        }
        previous = v;
        any = true;
        // Columns 0 .. columns: a sample at tHigh itself has the right edge's column to itself.
        thinner.add(std::clamp(static_cast<int>(s.time / tHigh * columns), 0, columns), s.time, v);
    }
    appendPiece(thinner, out);
    return out;
}

}  // namespace chartcolumns
