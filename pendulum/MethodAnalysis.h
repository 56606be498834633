#pragma once
#include "pendulum/MethodScheme.h"
#include "pendulum/OrderConditions.h"
#include "pendulum/StabilityFunction.h"

// Everything the analysis says of a method from its scheme alone (no g, no L): its order from the
// order conditions, whether it keeps phase-space area, its linear stability. The registry takes
// the order, the symplecticity and the cost of the methods from files from here, and the study
// tool's `analyse` prints all of it.
struct MethodAnalysis {
    SchemeKind kind = SchemeKind::RungeKutta;
    int stages = 0;
    bool implicit = false;
    bool adaptive = false;
    int forceEvaluations = 0;  // per step of an explicit method

    OrderReport orders;
    int order = 0;
    bool consistent = false;  // order 1 at least

    bool symplectic = false;
    double symplecticDefect = 0.0;  // Runge-Kutta: the largest |b_i a_ij + b_j a_ji - b_i b_j|
    bool symmetric = false;         // splitting

    // Runge-Kutta
    double principalErrorNorm = 0.0;  // ||tau||_2 over the trees of order p + 1
    StabilityFunction stability;
    StabilityIntervals intervals;

    // Both: |R(iy)| <= 1, or |trace M(y)| <= 2, for 0 <= y <= y*; y = h omega0. Infinity when
    // every step is stable, 0 when none is.
    double stableImaginary = 0.0;
};

MethodAnalysis analyseMethod(const MethodScheme& scheme);
