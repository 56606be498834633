#pragma once
#include "pendulum/PendulumPhysics.h"

#include <array>

// Measures the period of a swing from its turning points, where omega changes sign. Between two
// samples omega is a cubic with the known end values and slopes (omega' = (g / L) sin theta), so
// each turning point is found to the fourth order in the sample spacing, not the second of a
// straight line. A full period runs from one turning point to the next but one, on the same side.
// Only the first and the last three turning points are kept, so a run of any length needs no more.
//
// A pendulum with enough energy goes over the top instead: theta passes a whole number of turns
// (the upward vertical) and keeps going the same way. It then rotates, and its time per turn runs
// from one crossing of the top to the next in the same direction; a swing's period is only given
// while no crossing of the top lies within it.
class PeriodMeter {
public:
    explicit PeriodMeter(const PendulumParams& p);

    // The state at time t; times must increase.
    void add(double t, const PendulumState& s);
    void reset();

    // How many turning points were found so far, and the time of the first one (0 if none).
    long turningPointCount() const { return count; }
    double firstTurningPoint() const { return first; }
    // The last full period, 0 until three turning points have been seen.
    double lastPeriod() const;
    // The mean of all full periods (first to last turning point on the same side), 0 if none.
    double meanPeriod() const;

    // Whether it has gone over the top since its last turning point (or since the start).
    bool rotating() const;
    // While rotating: the time of its last full turn, 0 until it has crossed the top twice the
    // same way.
    double turnTime() const;

private:
    PendulumParams params;
    bool haveSample = false;
    double lastTime = 0.0;
    PendulumState lastState;
    long count = 0;
    double first = 0.0;
    std::array<double, 3> recent{};  // the last three turning points, the latest first
    long topCrossings = 0;
    std::array<double, 2> tops{};     // the last two crossings of the top, the latest first
    std::array<int, 2> topWays{};     // their directions: +1 with theta increasing, -1 against
    void found(double t);
    void crossedTop(double t, int way);
};
