#pragma once
#include "pendulum/PendulumPhysics.h"

#include <array>

// Measures the period of a swing from its turning points, where omega changes sign. Between two
// samples omega is a cubic with the known end values and slopes (omega' = (g / L) sin theta), so
// each turning point is found to the fourth order in the sample spacing, not the second of a
// straight line. A full period runs from one turning point to the next but one, on the same side.
// Only the first and the last three turning points are kept, so a run of any length needs no more.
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

private:
    PendulumParams params;
    bool haveSample = false;
    double lastTime = 0.0;
    PendulumState lastState;
    long count = 0;
    double first = 0.0;
    std::array<double, 3> recent{};  // the last three turning points, the latest first
    void found(double t);
};
