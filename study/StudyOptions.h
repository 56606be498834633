#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"

#include <string>
#include <vector>

// What each sub-command was asked to do, checked and converted: angles given in degrees from the
// upward vertical, times in seconds. The defaults are the demonstration's.

// The most output steps one run may take; beyond that a typing error is the likelier story.
constexpr long maxSteps = 100000000;

// degrees * pi / 180, the conversion the lab uses too, so that a run from the same angle starts
// from the same bits in both programs (135 gives exactly 3 pi / 4, the demonstration's start).
double degreesToRadians(double degrees);

struct ModelOptions {
    double theta0Degrees = 135.0;
    double length = 6.0;
    double gravity = 9.81;
    double mass = 1.5;

    PendulumParams params() const { return {gravity, length}; }
    PendulumState start() const;  // at theta0, at rest
};

struct SteppingOptions {
    double h = 0.02;     // output step; the fixed-step methods' only step
    long steps = 10000;  // output steps
    Tolerance tolerance;  // dopri5's relative and absolute tolerance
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
    std::vector<double> theta0Degrees{10.0, 45.0, 90.0, 135.0, 170.0};
    bool exact = true;  // measure the exact motion itself; else `method`
    Method method = Method::DormandPrince;
    ModelOptions model;  // its theta0 is not used
    double h = 0.02;
    Tolerance tolerance;
    std::string svg;
};
