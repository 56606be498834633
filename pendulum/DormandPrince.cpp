/*
 * Runs an embedded fifth-order Runge-Kutta pair with error control for the pendulum, for both
 * double and Dual states. dormandPrinceStep evaluates seven stages and returns the fifth-order
 * solution, an error estimate and the stages, which dormandPrinceBetween reuses to interpolate
 * inside the step. DormandPrince::step retries a trial until its scaled error is at most 1, and
 * advance chains accepted steps up to an end time, calling the observers. proposedStep and the
 * step counts persist between calls until reset.
 */
#include "pendulum/DormandPrince.h"

#include "pendulum/StepFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// y + h * sum(b_i k_i)
template <class T>
PhaseState<T> combine(const PhaseState<T>& y, double h, std::initializer_list<double> b,
                      std::initializer_list<PhaseState<T>> k)
{
    // Each weight is paired with the stage at the same position, so k must hold at least as many
    // entries as b.
    PhaseState<T> r = y;
    auto ki = k.begin();
    for (double bi : b) {
        r.angle = r.angle + h * bi * ki->angle;
        r.angularVelocity = r.angularVelocity + h * bi * ki->angularVelocity;
        ++ki;
    }
    return r;
}

// Controller limits: the new step is 0.9 times the error-based size, and never more than five
// times or less than a fifth of the last step.
constexpr double safety = 0.9;
constexpr double maxGrowth = 5.0;
constexpr double maxShrink = 0.2;

template <class T>
PhaseState<T> derivativesOf(const PhaseState<T>& s, double t, const PendulumParams& p)
{
    StepWork counted;  // the adaptive method's work is counted by its trial steps
    return steps::rates(s, t, p, counted);
}

}  // namespace

template <class T>
DormandPrinceTrialOf<T> dormandPrinceStep(const PhaseState<T>& y, const PendulumParams& p, double h, double t)
{
    // The Butcher tableau of Dormand and Prince (1980).
    const PhaseState<T> k1 = derivativesOf(y, t, p);
    const PhaseState<T> k2 = derivativesOf(combine(y, h, {1.0 / 5}, {k1}), t + h / 5, p);
    const PhaseState<T> k3 = derivativesOf(combine(y, h, {3.0 / 40, 9.0 / 40}, {k1, k2}), t + 3.0 * h / 10, p);
    const PhaseState<T> k4 =
        derivativesOf(combine(y, h, {44.0 / 45, -56.0 / 15, 32.0 / 9}, {k1, k2, k3}), t + 4.0 * h / 5, p);
    const PhaseState<T> k5 = derivativesOf(
        combine(y, h, {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
                {k1, k2, k3, k4}),
        t + 8.0 * h / 9, p);
    const PhaseState<T> k6 = derivativesOf(
        combine(y, h, {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
                {k1, k2, k3, k4, k5}),
        t + h, p);
    // fifth order; its stage k7 = f(y5) would be the next step's k1
    const PhaseState<T> y5 = combine(
        y, h, {35.0 / 384, 0.0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84},
        {k1, k2, k3, k4, k5, k6});
    // k7 is needed only for the error estimate and the interpolant; y5 does not use it.
    const PhaseState<T> k7 = derivativesOf(y5, t + h, p);
    // y5 - y4, with the weights of the difference written out
    const PhaseState<T> error = combine(
        PhaseState<T>{}, h,
        {71.0 / 57600, 0.0, -71.0 / 16695, 71.0 / 1920, -17253.0 / 339200, 22.0 / 525, -1.0 / 40},
        {k1, k2, k3, k4, k5, k6, k7});
    return {y5, error, {k1, k2, k3, k4, k5, k6, k7}};
}

template <class T>
PhaseState<T> dormandPrinceBetween(const PhaseState<T>& from, const DormandPrinceTrialOf<T>& trial, double h,
                                   double theta)
{
    // At theta 0 every weight is 0 and the result is `from`; at theta 1, quartic and b7 vanish and
    // the weights become the fifth-order ones, giving y5.
    const double cubic = theta * theta * (3.0 - 2.0 * theta);           // theta^2 (3 - 2 theta)
    const double quartic = theta * theta * (theta - 1.0) * (theta - 1.0);  // theta^2 (theta - 1)^2
    const double x1 = 5.0 * (2558722523.0 - 31403016.0 * theta) / 11282082432.0;
    const double x3 = 100.0 * (882725551.0 - 15701508.0 * theta) / 32700410799.0;
    const double x4 = 25.0 * (443332067.0 - 31403016.0 * theta) / 1880347072.0;
    const double x5 = 32805.0 * (23143187.0 - 3489224.0 * theta) / 199316789632.0;
    const double x6 = 55.0 * (29972135.0 - 7076736.0 * theta) / 822651844.0;
    const double x7 = 10.0 * (7414447.0 - 829305.0 * theta) / 29380423.0;
    const double b1 = cubic * (35.0 / 384) - quartic * x1 + theta * (theta - 1.0) * (theta - 1.0);
    const double b3 = cubic * (500.0 / 1113) + quartic * x3;
    const double b4 = cubic * (125.0 / 192) - quartic * x4;
    const double b5 = cubic * (-2187.0 / 6784) + quartic * x5;
    const double b6 = cubic * (11.0 / 84) - quartic * x6;
    const double b7 = theta * theta * (theta - 1.0) + quartic * x7;
    const auto& k = trial.stages;
    return combine(from, h, {b1, 0.0, b3, b4, b5, b6, b7}, {k[0], k[1], k[2], k[3], k[4], k[5], k[6]});
}

template DormandPrinceTrialOf<double> dormandPrinceStep(const PhaseState<double>&, const PendulumParams&, double,
                                                        double);
template DormandPrinceTrialOf<Dual> dormandPrinceStep(const PhaseState<Dual>&, const PendulumParams&, double, double);
template PhaseState<double> dormandPrinceBetween(const PhaseState<double>&, const DormandPrinceTrialOf<double>&,
                                                 double, double);
template PhaseState<Dual> dormandPrinceBetween(const PhaseState<Dual>&, const DormandPrinceTrialOf<Dual>&, double,
                                               double);

DormandPrince::DormandPrince(Tolerance tolerance) : tol(tolerance) {}

void DormandPrince::reset()
{
    // A zero step makes the next call to step or advance start from a fresh first guess.
    proposedStep = 0.0;
    acceptedSteps = 0;
    rejectedSteps = 0;
}

double DormandPrince::errorNorm(const PendulumState& s, const DormandPrinceTrial& trial) const
{
    // Each component is scaled by the absolute tolerance plus the relative tolerance times the
    // larger of its old and new size, and the worse ratio decides. For example, with a relative
    // tolerance of 1e-6 and an angle of 2, an angle error of 4e-6 gives a norm near 2.
    const double scaleAngle =
        tol.absolute + tol.relative * std::max(std::fabs(s.angle), std::fabs(trial.solution.angle));
    const double scaleOmega =
        tol.absolute + tol.relative * std::max(std::fabs(s.angularVelocity),
                                               std::fabs(trial.solution.angularVelocity));
    return std::max(std::fabs(trial.error.angle) / scaleAngle,
                    std::fabs(trial.error.angularVelocity) / scaleOmega);
}

double DormandPrince::firstGuess(const PendulumState& s, const PendulumParams& p, double t) const
{
    // The size of the state against the size of its rate of change; the controller corrects it
    // within a step or two. It depends on the start alone, never on the times asked for, so that
    // every run from the same start takes the same steps.
    StepWork uncounted;
    const PendulumState d = steps::rates(s, t, p, uncounted);
    const double rate = std::max(std::fabs(d.angle), std::fabs(d.angularVelocity));
    const double size = std::max(std::fabs(s.angle), std::fabs(s.angularVelocity));
    // Example: an angle of 2, an angular velocity of 0 and a largest rate of 5 give 0.01 * 2 / 5 =
    // 0.004; a rate under 1e-10, as at rest, gives 1e-3.
    return rate > 1e-10 ? 0.01 * std::max(size, 1e-3) / rate : 1e-3;
}

bool DormandPrince::step(const PendulumState& s, const PendulumParams& p, double t, double until,
                         DormandPrinceTrial& accepted, double& h)
{
    if (proposedStep <= 0.0)
        proposedStep = firstGuess(s, p, t);
    bool rejectedBefore = false;
    for (;;) {
        // The last step of an interval is cut to land exactly on until rather than overshoot it.
        const bool lands = proposedStep >= until - t;
        h = lands ? until - t : proposedStep;
        accepted = dormandPrinceStep(s, p, h, t);
        // Example: err 32 gives a factor of 0.9 * 0.5 = 0.45 and err 1/32 gives 1.8; an error of
        // exactly 0 asks for the largest growth.
        const double err = errorNorm(s, accepted);
        // an error that is not a number (a state no longer finite) shrinks the step as far as it goes
        const double factor = std::isnan(err) ? maxShrink : err > 0.0 ? safety * std::pow(err, -0.2) : maxGrowth;
        // Written as !(err <= 1.0) so that a NaN error also counts as a rejection.
        if (!(err <= 1.0)) {
            ++rejectedSteps;
            rejectedBefore = true;
            proposedStep = h * std::max(maxShrink, std::min(1.0, factor));
            // On false, accepted holds the last rejected trial, not a usable step.
            if (!(proposedStep > 0.0) || t + proposedStep == t)
                return false;  // the step underflowed: nothing sensible can be done
            continue;
        }
        ++acceptedSteps;
        // Right after a rejection the step may shrink but not grow, so it does not jump straight
        // back above the size that just failed.
        const double next = h * std::min(rejectedBefore ? 1.0 : maxGrowth, std::max(maxShrink, factor));
        // A step cut short to land on `until` says little about the step the motion allows.
        proposedStep = lands ? std::max(proposedStep, next) : next;
        return true;
    }
}

void DormandPrince::advance(PendulumState& s, const PendulumParams& p, double& t, double tEnd,
                            const Observer& onAccepted, const StepObserver& beforeAccepted)
{
    // An empty or reversed interval, or a NaN time, does nothing.
    if (!(tEnd > t))
        return;
    if (proposedStep <= 0.0)
        proposedStep = std::min(firstGuess(s, p, t), tEnd - t);
    DormandPrinceTrial trial;
    double h = 0.0;
    while (t < tEnd) {
        // On failure s and t stay at the last accepted point.
        if (!step(s, p, t, tEnd, trial, h))
            return;
        // beforeAccepted sees the old state and time, together with the step about to be taken.
        if (beforeAccepted)
            beforeAccepted(s, t, h);
        s = trial.solution;
        // Setting t to tEnd itself rather than t + h keeps a rounded sum from stopping just short
        // of tEnd and forcing a tiny extra step.
        t = h == tEnd - t ? tEnd : t + h;
        if (onAccepted)
            onAccepted(t, s);
    }
}
