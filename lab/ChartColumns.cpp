#include "lab/ChartColumns.h"

#include <algorithm>
#include <cmath>

namespace chartcolumns {

std::vector<Column> extremes(const std::vector<LabSample>& samples, int method, int columns,
                             double tHigh, bool magnitudes)
{
    std::vector<Column> out;
    if (columns < 1 || !(tHigh > 0.0))
        return out;
    Column current;
    bool open = false;
    for (const LabSample& s : samples) {
        const double raw = s.relativeError[method];
        const double v = magnitudes ? std::fabs(raw) : raw;
        const int c = std::clamp(static_cast<int>(s.time / tHigh * columns), 0, columns);
        if (!open || c != current.index) {
            if (open)
                out.push_back(current);
            current = Column{c, v, v, true};
            open = true;
            continue;
        }
        if (v < current.low) {
            current.low = v;
            current.lowFirst = false;  // the high was already there
        }
        if (v > current.high) {
            current.high = v;
            current.lowFirst = true;
        }
    }
    if (open)
        out.push_back(current);
    return out;
}

}  // namespace chartcolumns
