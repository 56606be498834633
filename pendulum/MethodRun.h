#pragma once
#include "pendulum/AreaFactor.h"
#include "pendulum/DormandPrince.h"
#include "pendulum/DormandPrinceRun.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/SchemeSteps.h"
#include "pendulum/StepFunctions.h"

#include <memory>
#include <string>
#include <vector>

// One method's run of the pendulum from a start state, one output step h at a time. The fixed-step
// methods take exactly one step of h. The adaptive one runs ahead in steps of its own choosing,
// which its tolerance sets and the output step never bounds, and its state at each output time is
// read from the continuous extension of the step that spans it (DormandPrinceRun.h). Time is
// counted in output steps, so it does not gather rounding.
//
// With the area tracked, every step also carries its Jacobian (the step function run on Duals from
// the same start state): its determinant is the factor by which the step changed an infinitesimal
// area of phase space around the trajectory, and areaFactor() their running product (kept as its
// logarithm, AreaFactor.h). The adaptive method's factor at an output time is the product over
// the steps behind it times the continuous extension's own determinant up to that time.
//
// The built-in fixed-step methods take their step functions; the methods from files are stepped
// through their scheme (SchemeSteps.h). A run whose state stops being finite or runs past the
// bounds below, or whose Newton iterations do not converge, stops there: its state stays the last
// good one, further steps do nothing, and stopped() says when and why.
class MethodRun {
public:
    MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
              Tolerance tolerance = {});

    // Advances one output step; onAccepted (the adaptive method only) sees each accepted step, at
    // the time and state it ends on (which may lie past the output time).
    void step(const DormandPrince::Observer& onAccepted = {});
    // Back to the start state at t = 0 (a new start state when given).
    void restart();
    void restart(const PendulumState& start);
    // Later steps use h; the time reached so far is kept.
    void setStepSize(double h);

    // Off at start; switching it on starts the product afresh at 1.
    void trackArea(bool on);
    bool areaTracked() const { return trackingArea; }
    // The product of every step's Jacobian determinant since the start (or since tracking began);
    // 0 once it is below the smallest double, as with friction after 745 / b seconds.
    double areaFactor() const { return relativeArea(0.0); }
    // ln of |areaFactor()|, which does not underflow, and its sign (+1, -1, or 0).
    double logAreaFactor() const;
    int areaFactorSign() const;
    // areaFactor() / e^(-b t), t the time since tracking began: 1 for a method that shrinks area
    // exactly as the exact flow does (1 as it is without friction), and never underflowing.
    double areaFactorRelativeToExactFlow() const;
    // Its logarithm, ln|areaFactor()| + b t, which neither underflows nor overflows; its sign is
    // areaFactorSign()'s.
    double logAreaFactorRelativeToExactFlow() const;
    // The last step's determinant (the adaptive method's last accepted step's).
    double lastStepAreaFactor() const { return lastArea; }

    Method method() const { return which; }
    const MethodInfo& info() const { return *row; }
    double time() const { return origin + static_cast<double>(steps) * stepSize; }
    double stepSizeUsed() const { return stepSize; }
    long stepsTaken() const { return steps; }
    const PendulumState& state() const { return current; }
    const PendulumParams& params() const { return parameters; }
    const DormandPrince& adaptive() const { return dopri.controller(); }
    // Force evaluations (Newton's and rejected trial steps' included) and Newton iterations since
    // the start; newtonResidual the largest residual a Newton solve stopped at.
    long forceEvaluations() const;
    long newtonIterations() const { return work.newtonIterations; }
    double newtonResidual() const { return largestResidual; }

    bool stopped() const { return !stopReason.empty(); }
    // The time the step that failed would have reached, and why it failed.
    double stopTime() const { return stoppedAt; }
    const std::string& stopCause() const { return stopReason; }
    // "blew up at t = 3.46 s", or "stopped at t = 1.2 s" after a failed Newton solve; "" while it
    // runs. stopCause() says why: "theta and omega are no longer finite", ...
    std::string stopMessage() const;

private:
    void stepArea(const PendulumState& from, double t, double h);
    void extendArea();
    // The factor divided by e^logOther.
    double relativeArea(double logOther) const;
    // One step of a method from a file; false when its Newton iterations failed.
    template <class T>
    bool stepScheme(PhaseState<T>& s, double t, double h, StepWork& counted);
    void prepareScheme();
    void checkState(const PendulumState& before, double t);
    void stop(double t, const std::string& cause, bool blewUp);

    Method which;
    const MethodInfo* row;  // the registry's rows never move
    PendulumParams parameters;
    PendulumState startState;
    PendulumState current;
    double stepSize;
    double origin = 0.0;  // time at which the current step size took over
    long steps = 0;       // steps of the current step size since origin
    DormandPrinceRun dopri;
    StepWork work;
    double largestResidual = 0.0;
    bool trackingArea = false;
    double areaSince = 0.0;  // the time tracking began
    AreaFactor area;  // every step's determinant; the adaptive method's up to its last step's start
    double extension = 1.0;  // the adaptive method's: det of its extension from there to the output time
    double lastArea = 1.0;
    // The adaptive method's last accepted step carried on Duals, for its extension's Jacobian:
    // none, or that one step (kept out of the run itself, which the lab's clouds hold by the
    // thousand without tracking their area).
    struct TangentStep {
        PhaseState<Dual> from;
        DormandPrinceTrialOf<Dual> trial;
        double start = 0.0;
        double size = 0.0;
    };
    std::vector<TangentStep> tangent;
    std::shared_ptr<const steps::ImplicitStages> stages;  // an implicit method from a file's, for h
    double omegaBound = 0.0;
    std::string stopReason;
    double stoppedAt = 0.0;
    bool blewUp = false;
};

// One fixed step of a fixed-step method, from t = 0 (for the drive); false when a method from a
// file could not take it (its Newton iterations failed).
bool stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h);
