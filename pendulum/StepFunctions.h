#pragma once
#include "pendulum/Dual.h"
#include "pendulum/MethodScheme.h"
#include "pendulum/PendulumPhysics.h"

#include <cmath>
#include <limits>
#include <type_traits>

// One step of each fixed-step method from time t, written once for any number type T: double
// advances the motion, Dual carries the step's Jacobian along (see Dual.h). Each is the formula
// above it, with
//
//     a(theta) = (g / L) sin(theta),   y = (theta, omega),   f(y) = (omega, a(theta)),
//
// and friction and the drive added to a as below.
//
// The double versions round exactly as the demonstration's steps always have: keep the order of
// the updates and the grouping of every sum as they are.
//
// Above each step function stands the method as data, its tableau or its kick and drift
// coefficients (MethodScheme.h): the analysis reads them, and a test steps them through the
// generic steppers (SchemeSteps.h) beside these functions to show that they are the same method.

// What a step cost: force evaluations (one evaluation of a(theta); a Newton iteration evaluates
// the force and its slope at one angle, counted as one) and Newton iterations.
struct StepWork {
    long forceEvaluations = 0;
    long newtonIterations = 0;
    double newtonResidual = 0.0;  // |residual| of the step's equation where the last solve stopped
};

namespace steps {

// --- the forces. Gravity and the drive depend on the angle and the time only; friction on the
// velocity. Without friction and drive nothing is added, so the conservative steps round exactly as
// they always have.

// (g / L) sin(theta) + A cos(Omega t): one force evaluation.
template <class T>
T force(const T& angle, double t, const PendulumParams& p, StepWork& work)
{
    using std::sin;
    ++work.forceEvaluations;
    T a = (p.gravity / p.length) * sin(angle);
    if (p.driveAmplitude != 0.0)
        a = a + p.driveAmplitude * std::cos(p.driveFrequency * t);
    return a;
}

// The whole right-hand side at time t, friction included: f(t, y) = (omega, force - b omega).
template <class T>
PhaseState<T> rates(const PhaseState<T>& s, double t, const PendulumParams& p, StepWork& work)
{
    T a = force(s.angle, t, p, work);
    if (p.damping != 0.0)
        a = a - p.damping * s.angularVelocity;
    return {s.angularVelocity, a};
}

// How each method treats friction and the drive:
//  - the explicit Runge-Kutta methods (explicit Euler, midpoint, RK4, Dormand-Prince) evaluate the
//    whole right-hand side f(t, y) at each stage's time and state;
//  - backward Euler takes friction and the drive at the end of the step, as its equation says;
//  - the symplectic methods (semi-implicit Euler, Verlet, implicit midpoint, Yoshida) split:
//    half a step of the friction's exact flow omega <- omega e^(-b h / 2), their own step with the
//    drive as a time-dependent force at each kick's time, and the friction's other half step
//    (Strang splitting; Yoshida's method composes three such Verlet steps, keeping its order).
//    Each step then shrinks phase-space area by exactly e^(-b h), as the exact flow does: they stay
//    conformally symplectic.
template <class T>
void frictionHalfStep(PhaseState<T>& s, const PendulumParams& p, double h)
{
    if (p.damping != 0.0)
        s.angularVelocity = s.angularVelocity * std::exp(-0.5 * p.damping * h);
}

template <class T>
PhaseState<T> offset(const PhaseState<T>& s, double scale, const PhaseState<T>& k)
{
    return {s.angle + scale * k.angle, s.angularVelocity + scale * k.angularVelocity};
}

// theta(n+1) = theta(n) + h omega(n);  omega(n+1) = omega(n) + h a(theta(n+1))
inline constexpr MethodScheme semiImplicitEulerScheme = splittingScheme({2, {0.0, 1.0}, {1.0, 0.0}});
template <class T>
void semiImplicitEuler(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    using std::sin;
    frictionHalfStep(s, p, h);
    ++work.forceEvaluations;
    s.angle = s.angle + h * s.angularVelocity;
    s.angularVelocity = s.angularVelocity + h * (p.gravity / p.length) * sin(s.angle);
    if (p.driveAmplitude != 0.0)
        s.angularVelocity = s.angularVelocity + h * p.driveAmplitude * std::cos(p.driveFrequency * (t + h));
    frictionHalfStep(s, p, h);
}

// y(n+1/2) = y(n) + h/2 f(y(n));  y(n+1) = y(n) + h f(y(n+1/2))
inline constexpr MethodScheme midpointScheme = rungeKuttaScheme({2, {{0.0}, {0.5}}, {0.0, 1.0}, {0.0, 0.5}});
template <class T>
void midpoint(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    const PhaseState<T> k1 = rates(s, t, p, work);
    PhaseState<T> mid;
    mid.angle = s.angle + h * k1.angle * 0.5;
    mid.angularVelocity = s.angularVelocity + h * k1.angularVelocity * 0.5;
    const PhaseState<T> k2 = rates(mid, t + 0.5 * h, p, work);
    s.angularVelocity = s.angularVelocity + h * k2.angularVelocity;
    s.angle = s.angle + h * k2.angle;
}

// k1 = f(y), k2 = f(y + h/2 k1), k3 = f(y + h/2 k2), k4 = f(y + h k3);
// y(n+1) = y(n) + h/6 (k1 + 2 k2 + 2 k3 + k4)
inline constexpr MethodScheme rungeKutta4Scheme = rungeKuttaScheme(
    {4, {{0.0}, {0.5}, {0.0, 0.5}, {0.0, 0.0, 1.0}}, {1.0 / 6.0, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0}, {0.0, 0.5, 0.5, 1.0}});
template <class T>
void rungeKutta4(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    const PhaseState<T> k1 = rates(s, t, p, work);
    const PhaseState<T> k2 = rates(offset(s, 0.5 * h, k1), t + 0.5 * h, p, work);
    const PhaseState<T> k3 = rates(offset(s, 0.5 * h, k2), t + 0.5 * h, p, work);
    const PhaseState<T> k4 = rates(offset(s, h, k3), t + h, p, work);
    s.angularVelocity = s.angularVelocity +
        (h / 6.0) * ((k1.angularVelocity + 2.0 * k2.angularVelocity) + 2.0 * k3.angularVelocity +
                     k4.angularVelocity);
    s.angle = s.angle + (h / 6.0) * ((k1.angle + 2.0 * k2.angle) + 2.0 * k3.angle + k4.angle);
}

// theta(n+1) = theta(n) + h omega(n);  omega(n+1) = omega(n) + h a(theta(n))
inline constexpr MethodScheme explicitEulerScheme = rungeKuttaScheme({1, {{0.0}}, {1.0}, {0.0}});
template <class T>
void explicitEuler(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    const PhaseState<T> d = rates(s, t, p, work);
    s.angle = s.angle + h * d.angle;
    s.angularVelocity = s.angularVelocity + h * d.angularVelocity;
}

// omega(n+1/2) = omega(n) + h/2 a(theta(n))
// theta(n+1)   = theta(n) + h omega(n+1/2)
// omega(n+1)   = omega(n+1/2) + h/2 a(theta(n+1))
inline constexpr MethodScheme velocityVerletScheme = splittingScheme({2, {0.5, 0.5}, {1.0, 0.0}});
template <class T>
void velocityVerlet(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    frictionHalfStep(s, p, h);
    const T halfKick = s.angularVelocity + 0.5 * h * force(s.angle, t, p, work);
    s.angle = s.angle + h * halfKick;
    s.angularVelocity = halfKick + 0.5 * h * force(s.angle, t + h, p, work);
    frictionHalfStep(s, p, h);
}

// Yoshida's fourth-order composition: velocity Verlet steps of w1 h, w0 h, w1 h with
//
//     w1 = 1 / (2 - 2^(1/3)),   w0 = 1 - 2 w1 = -2^(1/3) / (2 - 2^(1/3)),
//
// the cubes of the weights summing to zero so that the third-order error terms cancel. Adjacent
// half-kicks merge, leaving four kicks and three drifts. A composition of symplectic maps, it is
// symplectic, and symmetric.
namespace yoshida {
constexpr double w1 = 1.3512071919596576340476878089715;
constexpr double w0 = -1.7024143839193152680953756179429;
}  // namespace yoshida
// As a splitting method its friction stands around the whole step, where the function below puts
// it around each of the three Verlet steps: the two agree without friction.
inline constexpr MethodScheme yoshida4Scheme = splittingScheme(
    {4,
     {0.5 * yoshida::w1, 0.5 * (yoshida::w1 + yoshida::w0), 0.5 * (yoshida::w0 + yoshida::w1), 0.5 * yoshida::w1},
     {yoshida::w1, yoshida::w0, yoshida::w1, 0.0}});
template <class T>
void yoshida4(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    constexpr double w1 = yoshida::w1;
    constexpr double w0 = yoshida::w0;
    constexpr double kick[4] = {0.5 * w1, 0.5 * (w1 + w0), 0.5 * (w0 + w1), 0.5 * w1};
    constexpr double drift[3] = {w1, w0, w1};
    constexpr double kickTime[4] = {0.0, w1, w1 + w0, 1.0};  // in steps, after the drifts so far
    if (p.damping != 0.0) {
        // Friction does not commute with the kicks, so the half-kicks do not merge: the three
        // Verlet steps, each with its own friction half-steps (a symmetric second-order method
        // composed with Yoshida's weights stays fourth order).
        for (int i = 0; i < 3; ++i)
            velocityVerlet(s, p, t + kickTime[i] * h, drift[i] * h, work);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        s.angularVelocity = s.angularVelocity + kick[i] * h * force(s.angle, t + kickTime[i] * h, p, work);
        s.angle = s.angle + drift[i] * h * s.angularVelocity;
    }
    s.angularVelocity = s.angularVelocity + kick[3] * h * force(s.angle, t + h, p, work);
}

// --- the implicit methods: each step's equation reduces to one for an angle x,
//
//     x = c + q a(x),   a(x) = (g / L) sin(x),
//
// solved by Newton's method, x <- x - G(x) / G'(x) with G(x) = x - c - q a(x) and
// G'(x) = 1 - q (g / L) cos(x), from x = c until the residual G(x) is at round-off.

constexpr int maxNewtonIterations = 12;

template <class T>
struct NewtonSolution {
    T x;
    T acceleration;  // a(x), gravity's part alone
};

template <class T>
NewtonSolution<T> solveImplicitAngle(const T& c, double q, const PendulumParams& p, StepWork& work)
{
    using std::cos;
    using std::sin;
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const auto gravity = [&](const T& x) {
        ++work.forceEvaluations;
        return (p.gravity / p.length) * sin(x);
    };
    T x = c;
    T a = gravity(x);
    T residual = x - c - q * a;
    for (int i = 0; i < maxNewtonIterations; ++i) {
        // the rounding of G's own terms: below that, another iteration cannot do better
        const double roundOff =
            4.0 * eps * (std::fabs(valueOf(x)) + std::fabs(valueOf(c)) + std::fabs(q * valueOf(a)));
        if (std::fabs(valueOf(residual)) <= roundOff)
            break;
        const T slope = 1.0 - q * (p.gravity / p.length) * cos(x);
        if (valueOf(slope) == 0.0)
            break;
        x = x - residual / slope;
        ++work.newtonIterations;
        a = gravity(x);
        residual = x - c - q * a;
    }
    work.newtonResidual = std::fabs(valueOf(residual));
    if constexpr (std::is_same_v<T, Dual>) {
        // The value is converged; its derivative part follows from one more correction of the
        // derivatives alone (the implicit function theorem: dx = -dG / G'(x)).
        const double slope = 1.0 - q * (p.gravity / p.length) * std::cos(x.value);
        for (int k = 0; k < 2; ++k)
            x.d[k] -= residual.d[k] / slope;
        a = (p.gravity / p.length) * sin(x);
    }
    return {x, a};
}

// Backward Euler: y(n+1) = y(n) + h f(t(n+1), y(n+1)), that is
//     theta(n+1) = theta(n) + h omega(n+1),   omega(n+1) = omega(n) + h a(theta(n+1)),
// so theta(n+1) = (theta(n) + h omega(n)) + h^2 a(theta(n+1)). It damps every swing a little:
// the energy decays. With friction and drive D = A cos(Omega t(n+1)),
//     omega(n+1) = (omega(n) + h (a(theta(n+1)) + D)) / (1 + b h),
// and the same equation for theta(n+1) with c = theta(n) + h (omega(n) + h D) / (1 + b h) and
// q = h^2 / (1 + b h).
inline constexpr MethodScheme implicitEulerScheme = rungeKuttaScheme({1, {{1.0}}, {1.0}, {1.0}});
template <class T>
void implicitEuler(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    if (p.conservative()) {
        const NewtonSolution<T> next = solveImplicitAngle<T>(s.angle + h * s.angularVelocity, h * h, p, work);
        s.angularVelocity = s.angularVelocity + h * next.acceleration;
        s.angle = next.x;
        return;
    }
    const double drive = p.driveAmplitude * std::cos(p.driveFrequency * (t + h));
    const double shrink = 1.0 + p.damping * h;
    const NewtonSolution<T> next =
        solveImplicitAngle<T>(s.angle + h * (s.angularVelocity + h * drive) / shrink, h * h / shrink, p, work);
    s.angularVelocity = (s.angularVelocity + h * (next.acceleration + drive)) / shrink;
    s.angle = next.x;
}

// Implicit midpoint: y(n+1) = y(n) + h f((y(n) + y(n+1)) / 2). With m = (theta(n) + theta(n+1)) / 2,
//     m = (theta(n) + h/2 omega(n)) + h^2/4 (a(m) + D),   D = A cos(Omega (t(n) + h/2)),
//     omega(n+1) = omega(n) + h (a(m) + D),   theta(n+1) = theta(n) + h/2 (omega(n) + omega(n+1)).
// Symplectic and symmetric, second order.
inline constexpr MethodScheme implicitMidpointScheme = rungeKuttaScheme({1, {{0.5}}, {1.0}, {0.5}}, true);
template <class T>
void implicitMidpoint(PhaseState<T>& s, const PendulumParams& p, double t, double h, StepWork& work)
{
    frictionHalfStep(s, p, h);
    const double drive =
        p.driveAmplitude != 0.0 ? p.driveAmplitude * std::cos(p.driveFrequency * (t + 0.5 * h)) : 0.0;
    T c = s.angle + 0.5 * h * s.angularVelocity;
    if (drive != 0.0)
        c = c + 0.25 * h * h * drive;
    const NewtonSolution<T> middle = solveImplicitAngle<T>(c, 0.25 * h * h, p, work);
    const T omega = s.angularVelocity;
    s.angularVelocity = omega + h * (drive != 0.0 ? middle.acceleration + drive : middle.acceleration);
    s.angle = s.angle + 0.5 * h * (omega + s.angularVelocity);
    frictionHalfStep(s, p, h);
}

// Dormand and Prince's tableau (1980), of the fifth-order solution the adaptive method keeps: its
// trial step is DormandPrince.cpp's, with the error estimate. The seventh stage is f at that
// solution, the next step's first.
inline constexpr MethodScheme dormandPrinceScheme = [] {
    MethodScheme s = rungeKuttaScheme({7,
                                       {{0.0},
                                        {1.0 / 5},
                                        {3.0 / 40, 9.0 / 40},
                                        {44.0 / 45, -56.0 / 15, 32.0 / 9},
                                        {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
                                        {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
                                        {35.0 / 384, 0.0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}},
                                       {35.0 / 384, 0.0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84, 0.0},
                                       {0.0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1.0, 1.0}});
    s.adaptive = true;
    return s;
}();

}  // namespace steps

// The state seeded for a Jacobian: the derivatives of theta and omega with respect to themselves.
inline PhaseState<Dual> seededState(const PendulumState& s)
{
    return {Dual(s.angle, 1.0, 0.0), Dual(s.angularVelocity, 0.0, 1.0)};
}

// det J after a step run from seededState: the factor by which the step changed an infinitesimal
// area of phase space around its start state.
inline double jacobianDeterminant(const PhaseState<Dual>& s)
{
    return s.angle.d[0] * s.angularVelocity.d[1] - s.angle.d[1] * s.angularVelocity.d[0];
}
