#pragma once
#include "pendulum/Dual.h"
#include "pendulum/PendulumPhysics.h"

#include <functional>

// Dormand-Prince 5(4): an explicit Runge-Kutta pair of orders 5 and 4 sharing seven stages (the
// last stage of one step is the first of the next). The difference of the two solutions estimates
// the local error; a step is accepted when, component by component,
//
//     |y5 - y4| <= absolute + relative * max(|y|, |y5|),
//
// and the next step is h * clamp(0.9 * err^(-1/5), 0.2, 5), with no growth right after a rejection.
// The solution carried on is the fifth-order one (local extrapolation).

struct Tolerance {
    double relative = 1e-8;
    double absolute = 1e-8;
};

// One trial step from s: the fifth-order solution and the estimated error y5 - y4. Defined for
// double and for Dual (the step's Jacobian, for the phase-space area).
template <class T>
struct DormandPrinceTrialOf {
    PhaseState<T> solution;
    PhaseState<T> error;
};
using DormandPrinceTrial = DormandPrinceTrialOf<double>;
template <class T>
DormandPrinceTrialOf<T> dormandPrinceStep(const PhaseState<T>& s, const PendulumParams& p, double h, double t = 0.0);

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
    // Forgets the step size and the counts: the next advance starts afresh.
    void reset();

    long accepted() const { return acceptedSteps; }
    long rejected() const { return rejectedSteps; }
    double stepSize() const { return proposedStep; }  // 0 until the first advance
    const Tolerance& tolerance() const { return tol; }

private:
    double errorNorm(const PendulumState& s, const DormandPrinceTrial& trial) const;

    Tolerance tol;
    double proposedStep = 0.0;
    long acceptedSteps = 0;
    long rejectedSteps = 0;
};
