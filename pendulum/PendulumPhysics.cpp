#include "pendulum/PendulumPhysics.h"

#include <cmath>

PendulumState derivatives(const PendulumState& s, const PendulumParams& p)
{
    return {s.angularVelocity, (p.gravity / p.length) * std::sin(s.angle)};
}

void stepEuler(PendulumState& s, const PendulumParams& p, double h)
{
    s.angle = s.angle + h * s.angularVelocity;
    s.angularVelocity = s.angularVelocity + h * (p.gravity / p.length) * std::sin(s.angle);
}

void stepMidpoint(PendulumState& s, const PendulumParams& p, double h)
{
    const PendulumState k1 = derivatives(s, p);
    PendulumState mid;
    mid.angle = s.angle + h * k1.angle * 0.5;
    mid.angularVelocity = s.angularVelocity + h * k1.angularVelocity * 0.5;
    const PendulumState k2 = derivatives(mid, p);
    s.angularVelocity = s.angularVelocity + h * k2.angularVelocity;
    s.angle = s.angle + h * k2.angle;
}

namespace {

PendulumState offset(const PendulumState& s, double scale, const PendulumState& k)
{
    return {s.angle + scale * k.angle, s.angularVelocity + scale * k.angularVelocity};
}

}  // namespace

void stepRungeKutta4(PendulumState& s, const PendulumParams& p, double h)
{
    const PendulumState k1 = derivatives(s, p);
    const PendulumState k2 = derivatives(offset(s, 0.5 * h, k1), p);
    const PendulumState k3 = derivatives(offset(s, 0.5 * h, k2), p);
    const PendulumState k4 = derivatives(offset(s, h, k3), p);
    s.angularVelocity = s.angularVelocity +
        (h / 6.0) * ((k1.angularVelocity + 2.0 * k2.angularVelocity) + 2.0 * k3.angularVelocity +
                     k4.angularVelocity);
    s.angle = s.angle + (h / 6.0) * ((k1.angle + 2.0 * k2.angle) + 2.0 * k3.angle + k4.angle);
}

void stepExplicitEuler(PendulumState& s, const PendulumParams& p, double h)
{
    // theta(n+1) = theta(n) + h omega(n);  omega(n+1) = omega(n) + h (g / L) sin theta(n)
    const PendulumState d = derivatives(s, p);
    s.angle = s.angle + h * d.angle;
    s.angularVelocity = s.angularVelocity + h * d.angularVelocity;
}

void stepVelocityVerlet(PendulumState& s, const PendulumParams& p, double h)
{
    // omega(n+1/2) = omega(n) + h/2 a(theta(n))
    // theta(n+1)   = theta(n) + h omega(n+1/2)
    // omega(n+1)   = omega(n+1/2) + h/2 a(theta(n+1)),   a(theta) = (g / L) sin theta
    const double halfKick = s.angularVelocity + 0.5 * h * derivatives(s, p).angularVelocity;
    s.angle = s.angle + h * halfKick;
    s.angularVelocity = halfKick + 0.5 * h * derivatives({s.angle, halfKick}, p).angularVelocity;
}

void step(PendulumState& s, const PendulumParams& p, int integrator, double h)
{
    switch (integrator) {
    case Midpoint: stepMidpoint(s, p, h); break;
    case RungeKutta4: stepRungeKutta4(s, p, h); break;
    default: stepEuler(s, p, h); break;
    }
}

double potentialEnergy(double height, const PendulumParams& p, double mass)
{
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
