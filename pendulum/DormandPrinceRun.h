#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

// Dormand-Prince as an adaptive method runs: from the start, accepted steps of the sizes its
// tolerance allows, none of them cut to meet the times it is asked about; the state at such a time
// is read from the continuous extension of the accepted step that spans it (DormandPrince.h). The
// steps therefore depend on the start, the model and the tolerance alone: two runs from the same
// start agree at every time, whatever times each was asked about before.
class DormandPrinceRun {
public:
    DormandPrinceRun(const PendulumState& start, const PendulumParams& p, Tolerance tolerance);

    // The state at time t. Accepted steps are taken until one reaches t; onAccepted sees each (the
    // time and state it ends on), beforeAccepted the state and time it starts from and its size.
    // A time before the last accepted step's start starts the run again from the start.
    PendulumState at(double t, const DormandPrince::Observer& onAccepted = {},
                     const DormandPrince::StepObserver& beforeAccepted = {});
    // Back to the start (a new one when given), the controller's step and counts forgotten.
    void restart();
    void restart(const PendulumState& start);

    const DormandPrince& controller() const { return dopri; }
    // The last accepted step: where it starts and ends, in time and state.
    double stepStart() const { return fromTime; }
    double stepEnd() const { return toTime; }
    double stepLength() const { return lastStep; }  // 0 before the first
    const PendulumState& stepStartState() const { return from; }
    const PendulumState& stepEndState() const { return to; }
    // True once the step size has shrunk to nothing: the run stays where it stopped.
    bool stalled() const { return stuck; }

private:
    PendulumState startState;
    PendulumParams params;
    DormandPrince dopri;
    PendulumState from;  // the last accepted step's start...
    double fromTime = 0.0;
    PendulumState to;    // ... and end, with the stages between them
    double toTime = 0.0;
    double lastStep = 0.0;  // its size; 0 before the first
    DormandPrinceTrial last;
    bool stuck = false;
};
