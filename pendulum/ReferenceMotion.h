#pragma once
#include "pendulum/DormandPrinceRun.h"
#include "pendulum/PendulumPhysics.h"

// The motion with friction or a drive, for which there is no closed form: Dormand-Prince at a
// tolerance of 1e-12 (relative and absolute), run ahead in steps of its own choosing and read at
// each time asked for from its continuous extension (DormandPrinceRun.h). Its steps do not depend
// on the times asked for, so every program that asks it (or runs Dormand-Prince at this tolerance
// from the same start) finds the same state at the same time. Times asked for in increasing order
// cost one pass over the run; a time before the step in hand starts again from t = 0.
class ReferenceMotion {
public:
    static constexpr double tolerance = 1e-12;

    ReferenceMotion(const PendulumState& start, const PendulumParams& p);

    PendulumState at(double t) { return run.at(t); }
    const PendulumParams& params() const { return parameters; }

private:
    PendulumParams parameters;
    DormandPrinceRun run;
};
