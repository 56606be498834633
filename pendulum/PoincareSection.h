#pragma once
#include "pendulum/PendulumPhysics.h"

#include <cstddef>
#include <vector>

// The stroboscopic (Poincaré) section of a driven pendulum: the state of each of several runs at
// every whole drive period t = k 2 pi / Omega, k = 1, 2, ..., since the start. The runs advance in
// output steps of h; a period that falls inside a step is met by cubic Hermite interpolation
// between the step's two ends (their states and the equation's rates there), locally of the fourth
// order in h, which is finer than every fixed-step method but the fourth-order ones and never
// coarser than the record the chart draws; a period that a step lands on takes that state as it
// is. Each run keeps its latest `limit` points, in a ring, so memory stays bounded however long
// the run (ten runs' 20,000 points each are 3.2 MB): at the fastest speed a picture of the section
// fills in over hours and keeps every point of them. No GL.
class PoincareSection {
public:
    static constexpr std::size_t limit = 20000;

    // Empty, for `series` runs of the pendulum p; without a drive (A or Omega zero) nothing is
    // ever added.
    void reset(const PendulumParams& p, int series);
    // Every run went from `before` at t0 to `after` at t1 (arrays of `series` states).
    void step(double t0, const PendulumState* before, double t1, const PendulumState* after);

    bool driven() const { return drivePeriod > 0.0; }
    double period() const { return drivePeriod; }
    // Drive periods passed since the start: the points offered to each run.
    long periods() const { return passed; }
    // A run's latest points, at most `limit`, in no particular order once the ring is full.
    const std::vector<PendulumState>& points(int series) const;
    // The same from the oldest to the latest; the oldest was taken at drive period firstKept().
    std::vector<PendulumState> inOrder(int series) const;
    long firstKept() const { return passed - static_cast<long>(kept.empty() ? 0 : kept.front().size()) + 1; }

private:
    PendulumParams params;
    double drivePeriod = 0.0;
    long passed = 0;
    std::size_t next = 0;  // where the next point goes once the ring is full
    std::vector<std::vector<PendulumState>> kept;
};

// The state at t between (t0, a) and (t1, b) on the cubic that matches both states and the rates
// (theta' = omega, omega' = the equation's right-hand side) at both ends.
PendulumState hermiteBetween(double t0, const PendulumState& a, double t1, const PendulumState& b,
                             double t, const PendulumParams& p);
