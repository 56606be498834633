#pragma once
#include "pendulum/ExactMotion.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/ReferenceMotion.h"

#include <optional>

// What a method's run is measured against: the exact motion of the pendulum without friction or
// drive (released at rest), or, with either, the reference solution, since then no closed form
// exists. Every table, CSV and screen says which.
class TrueMotion {
public:
    // theta0 in radians from the upward vertical, released at rest; the exact motion's limits apply
    // without friction and drive (std::invalid_argument).
    TrueMotion(double theta0, const PendulumParams& p);

    PendulumState at(double t);
    bool isReference() const { return reference.has_value(); }
    // "exact" or "reference", for column names and labels
    const char* kind() const { return isReference() ? "reference" : "exact"; }
    // One line saying what it is, for the head of a table.
    const char* description() const;

private:
    std::optional<ExactMotion> exact;
    std::optional<ReferenceMotion> reference;
};
