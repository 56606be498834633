#pragma once

// Simple pendulum: a point mass on a massless rigid rod of length L, no friction.
//
//     theta'' = (g / L) sin(theta)
//
// theta is measured from the UPWARD vertical (0: bob straight above the pivot, pi: at rest below
// it), which is why the sign is positive. The state is y = (theta, omega), omega = theta', and
//
//     y' = (omega, (g / L) sin(theta)).
//
// Energies, with the bob at height y = L cos(theta) above the pivot and the reference level
// 0.5 below the lowest point of the bob:
//
//     potential = g m (L + y + 0.5)
//     kinetic   = 1/2 m (L omega)^2
//
// Every step function below keeps the order of its updates and the grouping of its sums fixed:
// the graph plots these numbers and a regrouped sum rounds differently.

// The state in any number type: double for the motion itself, Dual (pendulum/Dual.h) to carry the
// derivatives of a step with respect to its start state.
template <class T>
struct PhaseState {
    T angle = T();            // theta, radians from the upward vertical
    T angularVelocity = T();  // omega, radians per second
};
using PendulumState = PhaseState<double>;

// With friction and a periodic drive (the lab and the study tool; the demonstration has neither)
// the equation becomes
//
//     theta'' = (g / L) sin(theta) - b theta' + A cos(Omega t).
struct PendulumParams {
    double gravity = 9.81;  // g, scene units per second squared
    double length = 6.0;    // L, scene units
    double damping = 0.0;         // b >= 0, 1 / s
    double driveAmplitude = 0.0;  // A, rad / s^2
    double driveFrequency = 0.0;  // Omega >= 0, rad / s

    // No friction and no drive: the energy is conserved and the exact motion is known.
    bool conservative() const { return damping == 0.0 && driveAmplitude == 0.0; }
};

// Any value other than Midpoint and RungeKutta4 steps as Euler.
enum Integrator : int { Euler = 0, Midpoint = 1, RungeKutta4 = 2 };

// (omega, (g / L) sin(theta)), returned in the state's two slots.
PendulumState derivatives(const PendulumState& s, const PendulumParams& p);

// Semi-implicit Euler: theta moves with the old omega, omega with the new theta.
void stepEuler(PendulumState& s, const PendulumParams& p, double h);
// Second-order Runge-Kutta, midpoint form.
void stepMidpoint(PendulumState& s, const PendulumParams& p, double h);
// Classical fourth-order Runge-Kutta.
void stepRungeKutta4(PendulumState& s, const PendulumParams& p, double h);
// Forward (explicit) Euler: both updates from the old state, so the energy grows every step.
void stepExplicitEuler(PendulumState& s, const PendulumParams& p, double h);
// Velocity Verlet (leapfrog): half a kick, a drift, half a kick. Symplectic, second order.
void stepVelocityVerlet(PendulumState& s, const PendulumParams& p, double h);
// One step of the chosen method: the demonstration's methods are rows of the method registry.
void step(PendulumState& s, const PendulumParams& p, int integrator, double h);

// `height` is the bob's height above the pivot (L cos theta).
double potentialEnergy(double height, const PendulumParams& p, double mass);
double kineticEnergy(double angularVelocity, const PendulumParams& p, double mass);
// Potential plus kinetic, with the height computed in double precision.
double totalEnergy(const PendulumState& s, const PendulumParams& p, double mass);
