#include "pendulum/SwingEnergy.h"

#include <cmath>

Energies swingEnergies(const PendulumState& s, const PendulumParams& p, double mass)
{
    // 1 + cos(theta) = 2 cos^2(theta / 2): the same height, without the cancellation that costs
    // 1 + cos(theta) its digits near the bottom, where small swings live.
    const double half = std::cos(0.5 * s.angle);
    Energies e;
    e.potential = mass * p.gravity * p.length * (2.0 * half * half);
    e.kinetic = 0.5 * mass * (p.length * s.angularVelocity) * (p.length * s.angularVelocity);
    e.total = e.potential + e.kinetic;
    return e;
}

double relativeEnergyError(double energy, double startEnergy)
{
    return (energy - startEnergy) / startEnergy;
}

double relativeEnergyError(double energy, double referenceEnergy, double startEnergy)
{
    return (energy - referenceEnergy) / startEnergy;
}
