/*
 * Gives the state a method's run is compared with. Without friction or drive this is an exact
 * motion, always started on the right and reflected for a left-hand release; otherwise it is a
 * reference run from the release as given.
 */
#include "pendulum/TrueMotion.h"

TrueMotion::TrueMotion(double theta0, const PendulumParams& p)
{
    if (p.conservative()) {
        mirrored = theta0 > pi;
        // Example: theta0 = 4 rad lies past pi, so the exact motion starts from 2 pi - 4, about
        // 2.28 rad, and at() reflects each state back.
        exact.emplace(mirrored ? 2.0 * pi - theta0 : theta0, p);
    } else {
        reference.emplace(PendulumState{theta0, 0.0}, p);
    }
}

TrueMotion::TrueMotion(const Amplitude& start, const PendulumParams& p)
{
    if (p.conservative()) {
        mirrored = start.side == Side::Left;
        exact.emplace(thetaFromAmplitude({start.degrees, Side::Right}), p);
    } else {
        reference.emplace(PendulumState{thetaFromAmplitude(start), 0.0}, p);
    }
}

PendulumState TrueMotion::at(double t)
{
    // Each constructor fills exactly one optional, so exact is dereferenced only when reference is
    // empty.
    if (reference)
        return reference->at(t);
    PendulumState s = exact->at(t);
    if (mirrored) {
        s.angle = 2.0 * pi - s.angle;
        s.angularVelocity = -s.angularVelocity;
    }
    return s;
}

const char* TrueMotion::description() const
{
    return isReference() ? "measured against the reference solution (Dormand-Prince 5(4) at tolerance 1e-12): "
                           "with friction or a drive there is no exact motion"
                         : "measured against the exact motion";
}
