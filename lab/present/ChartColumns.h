#pragma once
#include "lab/model/Recording.h"
#include "lab/model/Settings.h"

#include <cmath>
#include <cstddef>
#include <vector>

// One series of the lab's chart in pixel columns, without GL: the record's samples thinned by the
// chart core (chart::ColumnThinner) to the lowest and the highest value of those whose time falls
// in each column, so that a fast wobble shows as a band and not as whichever sample a column
// happened to pick. On a logarithmic chart the values are magnitudes, taken sample by sample: a
// sign-changing error whose column runs from -1e-2 to +1e-5 spans 0 .. 1e-2 in magnitude, not
// |-1e-2| .. |1e-5|.
namespace chartcolumns {

// What a series plots (the chart's setting):
//   energyError  (E - E0) / E0, or against the reference's energy;
//   angle        theta - pi: the angle from the lowest point, in (-pi, pi]. Wrapped rather than
//                unwrapped: a method that goes over the top would otherwise run off by whole
//                turns and squeeze every swinging method into a flat line, where wrapped it shows
//                as a saw-tooth beside swings that keep their scale; the teacher reads the swing
//                as the pendulum shows it;
//   angleError   |theta - theta exact| on the circle, in [0, pi].

// The exact motion's (or the reference's) series rather than a method's.
constexpr int truthSeries = -1;

// Sample i's value of the quantity for the method at `method` (its index), or for the exact
// motion at truthSeries (whose energy error and angle error are 0).
double valueOf(const Recording& r, std::size_t i, ChartQuantity quantity, int method);

struct Column {
    int index = 0;        // 0 .. columns, from the left edge
    double low = 0.0;     // lowest value in the column
    double high = 0.0;    // highest
    bool lowFirst = true; // the low came before the high, so the line is drawn low then high
    // The line is broken before this column: the angle went round through the top and came in at
    // the other edge. A column may then appear twice, once on either side of the break.
    bool breakBefore = false;
};

// The span of time a chart of the quantity shows once the run has reached `now`.
struct Span {
    double low = 0.0;
    double high = 0.0;
};

// The angle's chart shows the latest angleWindow seconds, the errors' the whole run. The errors
// are read for their trend (a drift, a growth by a power of t), which needs the run from its start;
// the angle is read swing by swing, and the whole of a long run squeezed into a few hundred
// columns is a solid band. 20 s holds 10 swings of a 2 s pendulum (30 pixels each across a
// 300-pixel plot, still a curve) and 2.5 of an 8 s one (enough to see one method fall behind or
// lose amplitude against the exact motion); a count of periods instead would need the period of
// the motion in force, which friction, the drive and a rotating method do not have.
constexpr double angleWindow = 20.0;
Span spanOf(ChartQuantity quantity, double now);

// samples: a recording; the chart's time axis runs from tLow to tHigh over
// `columns` columns, and samples before tLow are left out. magnitudes: thin |value| (for a
// logarithmic axis). An angle's series is broken where it wraps round, so no column spans the wrap.
// Samples after lastTime are left out too: a run that stopped (blew up) ends there, where the
// record goes on repeating its last state.
std::vector<Column> extremes(const Recording& samples, ChartQuantity quantity, int method, int columns, Span span,
                             bool magnitudes, double lastTime = HUGE_VAL);

inline std::vector<Column> extremes(const Recording& samples, ChartQuantity quantity, int method, int columns,
                                    double tHigh, bool magnitudes)
{
    return extremes(samples, quantity, method, columns, Span{0.0, tHigh}, magnitudes);
}

}  // namespace chartcolumns
