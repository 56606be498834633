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
// The longest output step, s: past the lab's longest (1.28 s), where every explicit method has left
// its stable steps behind on any of the lab's pendulums.
constexpr double maxStepSize = 2.0;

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
    // With friction or a drive: "friction b = 0.2 1/s, drive A = 1 rad/s², Ω = 1.5 rad/s", the
    // line a plot's title adds (as "\n" and the line); "" without either.
    std::string forcesLine() const;
    std::string titleForces() const;
};

// The ladder convergence and work climb: the fixed-step methods at h0, h0 / 2, ... (`halvings`
// times), Dormand-Prince at a tolerance ten times tighter a rung from 1e-3 down to 1e-13, each
// run to T and its error taken there.
struct Ladder {
    double time = 10.0;  // T, s
    double h0 = 0.1;     // largest step, s
    int halvings = 6;

    // The fixed-step methods' step on rung k (0 to halvings) and the steps it takes to T.
    double step(int k) const;
    long steps(int k) const;
    // Dormand-Prince's tolerance on rung k, or 0 past the tightest.
    double tolerance(int k) const;
    // Dormand-Prince's output step on every rung: the model's (0.02 s), trimmed so that a whole
    // number of them ends on T; and that number.
    double adaptiveStep() const;
    long adaptiveSteps() const;
    // The steps of every rung for the methods, the adaptive one's at its output step: the work a
    // progress line counts down.
    double totalSteps(const std::vector<Method>& methods) const;
};

struct SteppingOptions {
    double h = defaultModel().stepSize;  // output step; the fixed-step methods' only step
    long steps = 10000;                  // output steps
    Tolerance tolerance = defaultModel().tolerance;  // dopri5's relative and absolute tolerance
};
