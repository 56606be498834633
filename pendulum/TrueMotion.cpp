#include "pendulum/TrueMotion.h"

TrueMotion::TrueMotion(double theta0, const PendulumParams& p)
{
    if (p.conservative())
        exact.emplace(theta0, p);
    else
        reference.emplace(PendulumState{theta0, 0.0}, p);
}

PendulumState TrueMotion::at(double t)
{
    return exact ? exact->at(t) : reference->at(t);
}

const char* TrueMotion::description() const
{
    return isReference() ? "measured against the reference solution (Dormand-Prince 5(4) at tolerance 1e-12): "
                           "with friction or a drive there is no exact motion"
                         : "measured against the exact motion";
}
