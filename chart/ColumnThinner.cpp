/*
 * Thins a stream of points to a few per column. add tracks the open column's first, lowest,
 * highest and last point, each tagged with its arrival number, and moves that column's picks into
 * kept when a new column starts. points returns kept plus the still-open column's picks without
 * closing it. columnOf gives the column number that add expects for an x.
 */
#include "chart/ColumnThinner.h"

#include <algorithm>
#include <cmath>

namespace chart {

ColumnThinner::ColumnThinner(Keep keep, Values values) : keep(keep), values(values)
{
}

void ColumnThinner::add(long c, double x, double y)
{
    if (values == Values::magnitude)
        y = std::fabs(y);
    if (open && c != column) {
        appendColumn(kept);
        open = false;
    }
    const Seen point{count++, x, y};
    if (!open) {
        open = true;
        column = c;
        first = low = high = point;
    } else if (y < low.y) {
        low = point;
    } else if (y > high.y) {
        high = point;
    }
    last = point;
}

void ColumnThinner::appendColumn(std::vector<ColumnPoint>& out) const
{
    Seen picks[4] = {low, high, first, last};
    const int n = keep == Keep::endsAndExtremes ? 4 : 2;
    // Sorting by arrival restores the data's order, and equal indices drop repeats, so a one-point
    // column yields one point.
    std::sort(picks, picks + n, [](const Seen& a, const Seen& b) { return a.index < b.index; });
    for (int i = 0; i < n; ++i)
        if (i == 0 || picks[i].index != picks[i - 1].index)
            out.push_back({column, picks[i].x, picks[i].y});
}

std::vector<ColumnPoint> ColumnThinner::points() const
{
    std::vector<ColumnPoint> out = kept;
    if (open)
        appendColumn(out);
    return out;
}

long columnOf(double x, double x0, double x1, long columns)
{
    const double f = (x - x0) / (x1 - x0) * static_cast<double>(columns);
    // NaN fails this test and lands in column 0, as negative values do.
    if (!(f >= 0.0))
        return 0;
    return std::min(columns - 1, static_cast<long>(f));
}

}  // namespace chart
