/*
 * Serves the state at any asked time from the single accepted step it keeps. It steps forward only
 * past that step's end, reads a time inside the step from the step's continuous extension, and
 * replays the run from the start, with a fresh controller, for an earlier time.
 */
#include "pendulum/DormandPrinceRun.h"

#include <limits>

DormandPrinceRun::DormandPrinceRun(const PendulumState& start, const PendulumParams& p, Tolerance tolerance)
    : startState(start), params(p), dopri(tolerance), from(start), to(start)
{
}

void DormandPrinceRun::restart(const PendulumState& start)
{
    startState = start;
    restart();
}

void DormandPrinceRun::restart()
{
    dopri.reset();
    from = to = startState;
    fromTime = toTime = 0.0;
    lastStep = 0.0;
    stuck = false;
}

PendulumState DormandPrinceRun::at(double t, const DormandPrince::Observer& onAccepted,
                                   const DormandPrince::StepObserver& beforeAccepted)
{
    if (t < fromTime)
        restart();
    constexpr double never = std::numeric_limits<double>::infinity();
    while (toTime < t && !stuck) {
        DormandPrinceTrial trial;
        double h = 0.0;
        // An infinite `until` means no step is ever cut to meet t, so every step keeps the size
        // the controller chose.
        if (!dopri.step(to, params, toTime, never, trial, h)) {
            stuck = true;
            break;
        }
        if (beforeAccepted)
            beforeAccepted(to, toTime, h);
        from = to;
        fromTime = toTime;
        to = trial.solution;
        toTime = fromTime + h;
        last = trial;
        lastStep = h;
        if (onAccepted)
            onAccepted(toTime, to);
    }
    // Before any step, or past a stalled run, the last reached state stands.
    if (t >= toTime || lastStep == 0.0)
        return to;
    if (t == fromTime)
        return from;
    // For a step from 0.1 to 0.3 (lastStep 0.2), t = 0.25 gives theta = 0.15 / 0.2 = 0.75.
    return dormandPrinceBetween(from, last, lastStep, (t - fromTime) / lastStep);
}
