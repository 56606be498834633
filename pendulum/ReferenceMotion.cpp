/*
 * The reference run uses the one tolerance as both its relative and absolute bound.
 */
#include "pendulum/ReferenceMotion.h"

ReferenceMotion::ReferenceMotion(const PendulumState& start, const PendulumParams& p)
    : parameters(p), run(start, p, {tolerance, tolerance})
{
}
