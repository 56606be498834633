#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"

// One method's run of the pendulum from a start state, one output step h at a time. The fixed-step
// methods take exactly one step of h; dopri5 takes steps of its own choosing and lands exactly on
// the next multiple of h. Time is counted in steps, so it does not gather rounding.
class MethodRun {
public:
    MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
              Tolerance tolerance = {});

    // Advances one output step; onAccepted (dopri5 only) sees each accepted internal step.
    void step(const DormandPrince::Observer& onAccepted = {});
    // Back to the start state at t = 0 (a new start state when given).
    void restart();
    void restart(const PendulumState& start);
    // Later steps use h; the time reached so far is kept.
    void setStepSize(double h);

    Method method() const { return which; }
    double time() const { return origin + static_cast<double>(steps) * stepSize; }
    double stepSizeUsed() const { return stepSize; }
    long stepsTaken() const { return steps; }
    const PendulumState& state() const { return current; }
    const PendulumParams& params() const { return parameters; }
    const DormandPrince& adaptive() const { return dopri; }

private:
    Method which;
    PendulumParams parameters;
    PendulumState startState;
    PendulumState current;
    double stepSize;
    double origin = 0.0;  // time at which the current step size took over
    long steps = 0;       // steps of the current step size since origin
    DormandPrince dopri;
};

// One fixed step of a fixed-step method (Euler, midpoint, RK4, explicit Euler, Verlet).
void stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h);
