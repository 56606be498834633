#pragma once
#include "pendulum/PendulumPhysics.h"

// The energies of a state as a teacher states them, measured from the LOWEST point of the swing
// (theta from the upward vertical, mass m):
//
//     potential = m g L (1 + cos theta)      0 hanging at rest, 2 m g L balanced on top
//     kinetic   = 1/2 m (L omega)^2
//
// so that the total at the start, E0, is the swing's own energy and the relative error
// (E - E0) / E0 says how much of it a method has gained or lost. The demonstration's chart keeps
// its own reference level (potentialEnergy in PendulumPhysics.h).
struct Energies {
    double potential = 0.0;  // J
    double kinetic = 0.0;    // J
    double total = 0.0;      // J, potential + kinetic
};

Energies swingEnergies(const PendulumState& s, const PendulumParams& p, double mass);

// (energy - startEnergy) / startEnergy.
double relativeEnergyError(double energy, double startEnergy);
// With friction or a drive the true motion's energy changes too: a method's error is then what it
// has gained or lost against the reference's energy at the same time, still as a share of the
// swing's energy at the start, (energy - referenceEnergy) / startEnergy.
double relativeEnergyError(double energy, double referenceEnergy, double startEnergy);
