#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

// The model the lab and the study tool start from, in one place (the demonstration keeps its own
// start-up values): Earth's gravity, a 6 m rod and a 1.5 kg bob released at rest 45 degrees from
// the hanging position on the right of the pivot (135 degrees from the upward vertical), output
// steps of 0.02 s, and Dormand-Prince's tolerance.
struct ModelDefaults {
    PendulumParams params;      // g in m/s^2, L in m
    double mass;                // kg
    double amplitudeDegrees;    // start, from the hanging position
    double stepSize;            // s
    Tolerance tolerance;        // Dormand-Prince's, relative and absolute
};

ModelDefaults defaultModel();
