#include "pendulum/ReferenceMotion.h"

ReferenceMotion::ReferenceMotion(const PendulumState& start, const PendulumParams& p)
    : startState(start), parameters(p), current(start)
{
}

PendulumState ReferenceMotion::at(double t)
{
    if (t < now) {
        current = startState;
        now = 0.0;
        solver.reset();
    }
    solver.advance(current, parameters, now, t);
    return current;
}
