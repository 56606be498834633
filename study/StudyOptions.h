#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/Angles.h"
#include "pendulum/Methods.h"
#include "pendulum/ModelDefaults.h"
#include "pendulum/PendulumPhysics.h"

#include <string>
#include <vector>

// What each sub-command was asked to do, checked and converted: start angles as amplitudes from
// the hanging position (typed as such, or as theta0 from the upward vertical), times in seconds,
// lengths in m. The defaults are the model's (defaultModel()).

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

struct RunOptions {
    Method method = Method::Euler;
    ModelOptions model;
    SteppingOptions stepping;
    std::string csv;  // "" none, "-" standard output, else a file
};

struct DriftOptions {
    std::vector<Method> methods;
    ModelOptions model;
    SteppingOptions stepping;
    std::string svg;
};

struct ConvergenceOptions {
    std::vector<Method> methods;
    ModelOptions model;
    double time = 10.0;
    double h0 = 0.1;
    int halvings = 6;
    std::string svg;
};

struct PeriodOptions {
    std::vector<double> amplitudes{10.0, 45.0, 90.0, 135.0, 170.0};  // degrees, on the right
    bool exact = true;  // measure the exact motion itself; else `method`
    Method method = Method::DormandPrince;
    ModelOptions model;  // its amplitude is not used
    double h = defaultModel().stepSize;
    Tolerance tolerance = defaultModel().tolerance;
    std::string svg;
};
