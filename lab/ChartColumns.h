#pragma once
#include "lab/Recording.h"

#include <vector>

// One method's series in a chart's pixel columns, without GL: the record's samples thinned by the
// chart core (chart::ColumnThinner) to the lowest and the highest value of those whose time falls
// in each column, so that a fast wobble shows as a band and
// not as whichever sample a column happened to pick. On a logarithmic chart the values are the
// magnitudes |dE/E0|, taken sample by sample: a sign-changing error whose column runs from -1e-2
// to +1e-5 spans 0 .. 1e-2 in magnitude, not |-1e-2| .. |1e-5|.
namespace chartcolumns {

struct Column {
    int index = 0;        // 0 .. columns, from the left edge
    double low = 0.0;     // lowest value in the column
    double high = 0.0;    // highest
    bool lowFirst = true; // the low came before the high, so the line is drawn low then high
};

// samples: a recording's samples in time order; method: index into their arrays; the chart's
// time axis runs from 0 to tHigh over `columns` columns.
std::vector<Column> extremes(const std::vector<LabSample>& samples, int method, int columns,
                             double tHigh, bool magnitudes);

}  // namespace chartcolumns
