#include "lab/ChartColumns.h"

#include "chart/ColumnThinner.h"

#include <algorithm>

namespace chartcolumns {

std::vector<Column> extremes(const std::vector<LabSample>& samples, int method, int columns,
                             double tHigh, bool magnitudes)
{
    std::vector<Column> out;
    if (columns < 1 || !(tHigh > 0.0))
        return out;
    // Columns 0 .. columns: a sample at tHigh itself has the right edge's column to itself.
    chart::ColumnThinner thinner(chart::Keep::extremes,
                                 magnitudes ? chart::Values::magnitude : chart::Values::asGiven);
    for (const LabSample& s : samples)
        thinner.add(std::clamp(static_cast<int>(s.time / tHigh * columns), 0, columns), s.time,
                    s.relativeError[method]);
    // The thinner keeps a column's extremes in the order they came: one point, or two.
    for (const chart::ColumnPoint& p : thinner.points()) {
        const int index = static_cast<int>(p.column);
        if (!out.empty() && out.back().index == index) {
            Column& c = out.back();
            c.lowFirst = p.y >= c.low;
            c.low = std::min(c.low, p.y);
            c.high = std::max(c.high, p.y);
        } else {
            out.push_back(Column{index, p.y, p.y, true});
        }
    }
    return out;
}

}  // namespace chartcolumns
