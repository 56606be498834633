#pragma once
#include "pendulum/Angles.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/ReferenceMotion.h"

#include <optional>

// What a method's run is measured against: the exact motion of the pendulum without friction or
// drive (released at rest), or, with either, the reference solution, since then no closed form
// exists. Every table, CSV and screen says which.
//
// A start on the left of the pivot (theta0 above pi) is the same swing as on the right, reflected:
// without friction or drive its exact motion is the right-hand one's with theta -> 2 pi - theta and
// omega -> -omega. The reference is run from the start as it is.
class TrueMotion {
public:
    // theta0 in radians from the upward vertical, released at rest; the exact motion's limits apply
    // without friction and drive (std::invalid_argument).
    TrueMotion(double theta0, const PendulumParams& p);
    // The start as an amplitude on a side (1 to 179 degrees without friction and drive): on the
    // left the right-hand swing of the same amplitude, reflected, to the bit.
    TrueMotion(const Amplitude& start, const PendulumParams& p);

    // Times asked for in increasing order cost the reference one pass over the run; an earlier
    // time starts it again from the release.
    PendulumState at(double t);
    bool isReference() const { return reference.has_value(); }
    // "exact" or "reference", for column names and labels
    const char* kind() const { return isReference() ? "reference" : "exact"; }
    // One line saying what it is, for the head of a table.
    const char* description() const;
    // The exact motion's period; 0 for the reference.
    double period() const { return exact ? exact->period() : 0.0; }

private:
    std::optional<ExactMotion> exact;
    std::optional<ReferenceMotion> reference;
    bool mirrored = false;  // started on the left: the right-hand motion reflected
};
