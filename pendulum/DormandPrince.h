#pragma once
#include "pendulum/Dual.h"
#include "pendulum/PendulumPhysics.h"

#include <array>
#include <functional>

// Dormand-Prince 5(4): an explicit Runge-Kutta pair of orders 5 and 4 sharing seven stages (the
// last stage of one step is the first of the next). The difference of the two solutions estimates
// the local error; a step is accepted when, component by component,
//
//     |y5 - y4| <= absolute + relative * max(|y|, |y5|),
//
// and the next step is h * clamp(0.9 * err^(-1/5), 0.2, 5), with no growth right after a rejection.
// The solution carried on is the fifth-order one (local extrapolation).
//
// Between the ends of a step the continuous extension of Dormand and Prince (as Hairer, Norsett
// and Wanner print it, II.6) gives the solution to the fourth order from the same seven stages:
// with theta = (t - t0) / h in [0, 1],
//
//     y(t0 + theta h) = y0 + h (b1(theta) k1 + b3(theta) k3 + ... + b7(theta) k7),
//     bi(theta) = theta^2 (3 - 2 theta) bi + theta^2 (theta - 1)^2 Xi(theta)   (i = 3 ... 6),
//
// b1 and b7 with the terms that give it the slopes k1 and k7 at the ends, and Xi linear in theta
// (DormandPrince.cpp). At theta = 1 it is the step's solution.

struct Tolerance {
    double relative = 1e-8;
    double absolute = 1e-8;
};

// One trial step from s: the fifth-order solution, the estimated error y5 - y4 and the seven
// stages k1 ... k7 (k7 = f(y5)) the continuous extension is made of. Defined for double and for
// Dual (the step's Jacobian, for the phase-space area).
template <class T>
struct DormandPrinceTrialOf {
    PhaseState<T> solution;
    PhaseState<T> error;
    std::array<PhaseState<T>, 7> stages;
};
using DormandPrinceTrial = DormandPrinceTrialOf<double>;
template <class T>
DormandPrinceTrialOf<T> dormandPrinceStep(const PhaseState<T>& s, const PendulumParams& p, double h, double t = 0.0);

// The continuous extension of the step of h from `from` that gave `trial`, at the fraction theta
// of the step (0 gives `from`, 1 the step's solution).
template <class T>
PhaseState<T> dormandPrinceBetween(const PhaseState<T>& from, const DormandPrinceTrialOf<T>& trial, double h,
                                   double theta);

// The step-size controller and its counts: steps of its own choosing, either to land on an end
// time (advance) or one accepted step at a time, as long as it likes (DormandPrinceRun).
class DormandPrince {
public:
    using Observer = std::function<void(double t, const PendulumState& s)>;
    // Sees the state an accepted step starts from and the step's size, before it is taken.
    using StepObserver = std::function<void(const PendulumState& from, double t, double h)>;

    explicit DormandPrince(Tolerance tolerance = {});

    // Advances s from t to tEnd with accepted steps of its own choosing; the last step is cut so
    // that t lands on tEnd exactly. onAccepted, when given, sees every accepted step.
    void advance(PendulumState& s, const PendulumParams& p, double& t, double tEnd,
                 const Observer& onAccepted = {}, const StepObserver& beforeAccepted = {});
    // One accepted step from s at t, of the size the controller proposes (after as many rejected
    // trials as it takes), cut to end on `until` where it would pass it. The accepted trial and its
    // size are returned in `accepted` and `h`; false when the step shrank to nothing (the state is
    // no longer finite, say), with nothing accepted.
    bool step(const PendulumState& s, const PendulumParams& p, double t, double until,
              DormandPrinceTrial& accepted, double& h);
    // Forgets the step size and the counts: the next advance starts afresh.
    void reset();

    long accepted() const { return acceptedSteps; }
    long rejected() const { return rejectedSteps; }
    double stepSize() const { return proposedStep; }  // the next step it will try; 0 until the first
    const Tolerance& tolerance() const { return tol; }

private:
    double errorNorm(const PendulumState& s, const DormandPrinceTrial& trial) const;
    double firstGuess(const PendulumState& s, const PendulumParams& p, double t) const;

    Tolerance tol;
    double proposedStep = 0.0;
    long acceptedSteps = 0;
    long rejectedSteps = 0;
};
