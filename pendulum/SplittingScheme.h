#pragma once
#include "pendulum/ButcherTableau.h"

// A splitting method for theta'' = F(theta, t) is its kick and drift coefficients: one step of h
// is, for i = 1..s in turn,
//
//     kick i:   omega <- omega + kick_i h F(theta, tau_i),   tau_i = t + h (drift_1 + ... + drift_(i-1))
//     drift i:  theta <- theta + drift_i h omega,
//
// each the exact flow of one half of the motion (the force alone, the velocity alone), so that
// every such method is symplectic. Consistent when the kicks and the drifts each sum to 1.
// Semi-implicit Euler is kick (0, 1), drift (1, 0); velocity Verlet kick (1/2, 1/2), drift (1, 0).
// Friction is split off around the step: omega <- omega e^(-b h / 2) before and after it.

struct SplittingScheme {
    int stages = 0;                 // s, 1 to maxStages
    double kick[maxStages] = {};
    double drift[maxStages] = {};
};

// The force evaluations a step takes: one per kick that is not zero.
int kicksPerStep(const SplittingScheme& s);
