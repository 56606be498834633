#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

// The motion with friction or a drive, for which there is no closed form: Dormand-Prince at a
// tolerance of 1e-12 (relative and absolute), advanced on demand to each time asked for, landing on
// it exactly. Times asked for in increasing order cost one pass over the run; an earlier time
// starts again from t = 0.
class ReferenceMotion {
public:
    static constexpr double tolerance = 1e-12;

    ReferenceMotion(const PendulumState& start, const PendulumParams& p);

    PendulumState at(double t);
    const PendulumParams& params() const { return parameters; }

private:
    PendulumState startState;
    PendulumParams parameters;
    DormandPrince solver{{tolerance, tolerance}};
    PendulumState current;
    double now = 0.0;
};
