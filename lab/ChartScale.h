#pragma once
#include <vector>

// Axis ranges and tick marks that read well: limits of 1, 2 or 5 times a power of ten.
namespace chartscale {

struct Axis {
    double low = 0.0, high = 1.0;
    std::vector<double> ticks;  // from low to high
};

// A symmetric range -L..L with L the smallest 1, 2 or 5 x 10^k at least maxAbs (and at least
// `floor`), ticks at -L, -L/2, 0, L/2, L.
Axis symmetric(double maxAbs, double floor = 1e-12);
// 0..T with T = tMax (at least `minimum`), so the data always reaches the right edge; ticks at
// the multiples of a 1, 2 or 5 x 10^k step up to T, at most `maxTicks` of them.
Axis time(double tMax, double minimum, int maxTicks = 6);
// Decades 10^a..10^b (a, b whole) covering lo..hi; ticks at every decade, or every second or
// third when there are many. lo is raised to at least `floor`.
Axis logDecades(double lo, double hi, double floor = 1e-16);

}  // namespace chartscale
