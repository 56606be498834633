#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/Angles.h"
#include "pendulum/Methods.h"
#include "pendulum/ModelDefaults.h"
#include "pendulum/PendulumPhysics.h"

#include <string>
#include <vector>

// The option groups several sub-commands share, checked and converted: start angles as amplitudes
// from the hanging position (typed as such, or as theta0 from the upward vertical), times in
// seconds, lengths in m. The defaults are the model's (defaultModel()). Each sub-command's own
// options are beside it (RunCommand.h, ...).

// The most output steps one run may take; beyond that a typing error is the likelier story.
constexpr long maxSteps = 100000000;

struct ModelOptions {
    Amplitude amplitude{defaultModel().amplitudeDegrees, Side::Right};
    double length = defaultModel().params.length;    // m
    double gravity = defaultModel().params.gravity;  // m/s^2
    double mass = defaultModel().mass;               // kg
    double damping = 0.0;         // b, 1 / s
    double driveAmplitude = 0.0;  // A, rad / s^2
    double driveFrequency = 0.0;  // Omega, rad / s

    PendulumParams params() const { return {gravity, length, damping, driveAmplitude, driveFrequency}; }
    PendulumState start() const;  // at the amplitude, at rest
    double theta0Degrees() const;  // the same start from the upward vertical
};

struct SteppingOptions {
    double h = defaultModel().stepSize;  // output step; the fixed-step methods' only step
    long steps = 10000;                  // output steps
    Tolerance tolerance = defaultModel().tolerance;  // dopri5's relative and absolute tolerance
};
