#include "pendulum/MethodRun.h"

void stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h)
{
    switch (method) {
    case Method::Euler: stepEuler(s, p, h); break;
    case Method::Midpoint: stepMidpoint(s, p, h); break;
    case Method::RungeKutta4: stepRungeKutta4(s, p, h); break;
    case Method::ExplicitEuler: stepExplicitEuler(s, p, h); break;
    case Method::Verlet: stepVelocityVerlet(s, p, h); break;
    case Method::DormandPrince: break;  // not a fixed-step method
    }
}

MethodRun::MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
                     Tolerance tolerance)
    : which(method), parameters(p), startState(start), current(start), stepSize(h),
      dopri(tolerance)
{
}

void MethodRun::step(const DormandPrince::Observer& onAccepted)
{
    if (which == Method::DormandPrince) {
        double t = time();
        dopri.advance(current, parameters, t, origin + static_cast<double>(steps + 1) * stepSize,
                      onAccepted);
    } else {
        stepFixed(which, current, parameters, stepSize);
    }
    ++steps;
}

void MethodRun::restart()
{
    current = startState;
    origin = 0.0;
    steps = 0;
    dopri.reset();
}

void MethodRun::restart(const PendulumState& start)
{
    startState = start;
    restart();
}

void MethodRun::setStepSize(double h)
{
    origin = time();
    steps = 0;
    stepSize = h;
}
