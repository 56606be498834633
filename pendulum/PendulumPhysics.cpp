/*
 * Evaluates the pendulum's right-hand side, forwards each named stepper to the shared step
 * functions, and computes the bob's energies. Each stepper passes time 0 and a fresh StepWork, so
 * no scratch state carries over between calls.
 */
#include "pendulum/PendulumPhysics.h"

#include "pendulum/Methods.h"
#include "pendulum/StepFunctions.h"

#include <cmath>

PendulumState derivatives(const PendulumState& s, const PendulumParams& p)
{
    // Damping and drive are ignored here; only (g / L) sin(theta) enters. For example, theta = pi
    // / 2 with the defaults gives 9.81 / 6 = 1.635.
    return {s.angularVelocity, (p.gravity / p.length) * std::sin(s.angle)};
}

// The step functions themselves live in StepFunctions.h, written once for the motion and for its
// Jacobian; these are the demonstration's names for them.

void stepEuler(PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    steps::semiImplicitEuler(s, p, 0.0, h, work);
}

void stepMidpoint(PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    steps::midpoint(s, p, 0.0, h, work);
}

void stepRungeKutta4(PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    steps::rungeKutta4(s, p, 0.0, h, work);
}

void stepExplicitEuler(PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    steps::explicitEuler(s, p, 0.0, h, work);
}

void stepVelocityVerlet(PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    steps::velocityVerlet(s, p, 0.0, h, work);
}

void step(PendulumState& s, const PendulumParams& p, int integrator, double h)
{
    StepWork work;
    demonstrationMethod(integrator).step(s, p, 0.0, h, work);
}

double potentialEnergy(double height, const PendulumParams& p, double mass)
{
    // The 0.5 sets the zero level half a unit below the bob's lowest point. Hanging straight down,
    // height = -L, so the potential is g m 0.5; with the defaults that is 9.81 * 1.5 * 0.5 =
    // 7.3575.
    return p.gravity * mass * (p.length + height + 0.5);
}

double kineticEnergy(double angularVelocity, const PendulumParams& p, double mass)
{
    return angularVelocity * angularVelocity * p.length * p.length * mass * 0.5;
}

double totalEnergy(const PendulumState& s, const PendulumParams& p, double mass)
{
    return potentialEnergy(std::cos(s.angle) * p.length, p, mass) +
           kineticEnergy(s.angularVelocity, p, mass);
}
