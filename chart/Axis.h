#pragma once
#include <vector>

// Axis ranges and tick marks that read well: steps of 1, 2 or 5 times a power of ten on linear
// axes, powers of ten on logarithmic ones.
namespace chart {

struct Axis {
    bool logarithmic = false;
    double low = 0.0;  // in data units, also on a logarithmic axis
    double high = 1.0;
    double step = 0.0;               // between labelled ticks of a linear axis
    std::vector<double> ticks;       // labelled, from low to high
    std::vector<double> minorTicks;  // unlabelled, between the labelled ones of a logarithmic axis

    // Where v lies along the axis: 0 at low, 1 at high, by the logarithm on a logarithmic axis.
    double fraction(double v) const;
};

enum class Rounding {
    up,       // the smallest nice step at least as large as asked for
    nearest,  // the nice step nearest to it on a logarithmic scale
};

// 1, 2 or 5 times a power of ten, for a wanted step raw > 0.
double niceStep(double raw, Rounding rounding);

// The whole multiples of step between lo and hi, both ends included (with room for round-off).
std::vector<double> multiplesIn(double lo, double hi, double step);

// low..high with ticks at the multiples of step; a step of 0 or less picks the nice one nearest to
// a sixth of the range.
Axis linear(double low, double high, double step = 0.0);

// A symmetric range -L..L with L the smallest 1, 2 or 5 x 10^k at least maxAbs (and at least
// `floor`), ticks at -L, -L/2, 0, L/2, L.
Axis symmetric(double maxAbs, double floor = 1e-12);

// 0..T with T = high (at least `minimum`), so the data always reaches the right edge; ticks at
// the multiples of a 1, 2 or 5 x 10^k step up to T, at most `maxTicks` of them.
Axis fromZero(double high, double minimum, int maxTicks = 6);

// How many decades lie between labelled ones, so that `decades` take at most `maxSteps` steps.
int decadeStride(double decades, int maxSteps);

struct LogTicks {
    int maxSteps = 9;         // between labelled decades
    bool fromTop = false;     // count the stride down from the highest decade, which stays
                              // labelled, rather than from 10^0
    bool subdivide = false;   // label 2 and 5 times a decade too on ranges under 2.5 decades
};

// A logarithmic axis over low..high (0 < low < high, not rounded): labels at every stride-th power
// of ten, the stride the smallest that takes at most `maxSteps` steps over the range; unlabelled
// ticks at the other whole multiples of the decades while it spans eight decades or less.
Axis logarithmic(double low, double high, const LogTicks& how);

// Whole decades 10^a..10^b covering lo..hi, with lo raised to at least `floor`; labelled at most
// six steps apart.
Axis logDecades(double lo, double hi, double floor = 1e-16);

}  // namespace chart
