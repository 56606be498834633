#include "pendulum/MethodRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A run has blown up once its state is no longer finite, or once it is far beyond any motion the
// model makes: omega a million times the larger of the start's speed, the fastest swing (2 omega0,
// from the top at rest) and the speed the drive adds in a natural time unit (A / omega0), or theta
// beyond 10^9 rad, where a double holds the angle to worse than 10^-7 rad and sin(theta) has lost
// its digits. Bounds so wide never stop a run that is merely fast; they stop one that is heading
// for overflow long before it gets there, with its last finite state kept.
constexpr double omegaBoundFactor = 1e6;
constexpr double angleBound = 1e9;

double boundOfOmega(const PendulumParams& p, const PendulumState& start)
{
    const double omega0 = std::sqrt(std::max(p.gravity / p.length, 0.0));
    const double drive = omega0 > 0.0 ? std::fabs(p.driveAmplitude) / omega0 : std::fabs(p.driveAmplitude);
    const double scale = std::max({std::fabs(start.angularVelocity), 2.0 * omega0, drive, 1.0});
    return omegaBoundFactor * scale;
}

const char* stageFailure(steps::StageSolve result)
{
    return result == steps::StageSolve::singular ? "the stage equations have no unique solution at this step"
                                                 : "Newton's method did not converge on the stage equations";
}

}  // namespace

bool stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    const MethodInfo& info = methodInfo(method);
    if (info.step) {
        info.step(s, p, 0.0, h, work);
        return true;
    }
    if (info.adaptive || !info.scheme)
        return true;
    const MethodScheme& scheme = *info.scheme;
    if (scheme.kind == SchemeKind::Splitting) {
        steps::splitting(scheme.splitting, s, p, 0.0, h, work);
        return true;
    }
    if (isExplicit(scheme.tableau)) {
        steps::explicitRungeKutta(scheme.tableau, s, p, 0.0, h, work);
        return true;
    }
    const steps::ImplicitStages system = steps::implicitStages(scheme.tableau, h, p.damping);
    return steps::implicitRungeKutta(scheme.tableau, system, s, p, 0.0, h, work) == steps::StageSolve::converged;
}

MethodRun::MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
                     Tolerance tolerance)
    : which(method), row(&methodInfo(method)), parameters(p), startState(start), current(start), stepSize(h),
      dopri(start, p, tolerance), omegaBound(boundOfOmega(p, start))
{
    prepareScheme();
}

// An implicit method from a file solves its stage equations with matrices that depend on h and
// the friction only: worked out once for the run's step.
void MethodRun::prepareScheme()
{
    const MethodInfo& m = info();
    stages.reset();
    if (!m.step && !m.adaptive && m.scheme && m.scheme->kind == SchemeKind::RungeKutta &&
        !isExplicit(m.scheme->tableau))
        stages = std::make_shared<const steps::ImplicitStages>(
            steps::implicitStages(m.scheme->tableau, stepSize, parameters.damping));
}

template <class T>
bool MethodRun::stepScheme(PhaseState<T>& s, double t, double h, StepWork& counted)
{
    const MethodScheme& scheme = *info().scheme;
    if (scheme.kind == SchemeKind::Splitting) {
        steps::splitting(scheme.splitting, s, parameters, t, h, counted);
    } else if (!stages) {
        steps::explicitRungeKutta(scheme.tableau, s, parameters, t, h, counted);
    } else {
        const steps::StageSolve result = steps::implicitRungeKutta(scheme.tableau, *stages, s, parameters, t, h, counted);
        if (result != steps::StageSolve::converged) {
            if constexpr (std::is_same_v<T, double>)
                stop(t, stageFailure(result), false);
            return false;
        }
    }
    return true;
}

void MethodRun::step(const DormandPrince::Observer& onAccepted)
{
    if (stopped())
        return;
    const MethodInfo& m = info();
    const PendulumState before = current;
    if (m.adaptive) {
        DormandPrince::StepObserver beforeAccepted;
        if (trackingArea)
            beforeAccepted = [this](const PendulumState& from, double from_t, double h) {
                stepArea(from, from_t, h);
            };
        ++steps;
        current = dopri.at(time(), onAccepted, beforeAccepted);
        if (trackingArea)
            extendArea();
        checkState(before, time());
        return;
    }
    const double t = time();
    if (trackingArea)
        stepArea(current, t, stepSize);
    if (m.step) {
        m.step(current, parameters, t, stepSize, work);
    } else if (!stepScheme(current, t, stepSize, work)) {
        largestResidual = std::max(largestResidual, work.newtonResidual);
        return;
    }
    if (m.implicit)
        largestResidual = std::max(largestResidual, work.newtonResidual);
    ++steps;
    checkState(before, time());
}

void MethodRun::checkState(const PendulumState& before, double t)
{
    const double theta = current.angle;
    const double omega = current.angularVelocity;
    if (std::isfinite(theta) && std::isfinite(omega) && std::fabs(omega) <= omegaBound &&
        std::fabs(theta) <= angleBound)
        return;
    char cause[96];
    if (!std::isfinite(theta) || !std::isfinite(omega))
        std::snprintf(cause, sizeof cause, "theta and omega are no longer finite");
    else if (std::fabs(omega) > omegaBound)
        std::snprintf(cause, sizeof cause, "|omega| passed %.3g rad/s", omegaBound);
    else
        std::snprintf(cause, sizeof cause, "|theta| passed %.3g rad", angleBound);
    current = before;
    --steps;
    stop(t, cause, true);
}

void MethodRun::stop(double t, const std::string& cause, bool blown)
{
    stoppedAt = t;
    stopReason = cause;
    blewUp = blown;
}

std::string MethodRun::stopMessage() const
{
    if (!stopped())
        return "";
    char text[64];
    std::snprintf(text, sizeof text, "%s at t = %.10g s", blewUp ? "blew up" : "stopped", stoppedAt);
    return text;
}

void MethodRun::stepArea(const PendulumState& from, double t, double h)
{
    PhaseState<Dual> s = seededState(from);
    const MethodInfo& m = info();
    if (m.adaptive) {
        // The step before this one is now wholly behind the output times to come.
        if (!tangent.empty())
            area.multiply(lastArea);
        tangent.assign(1, {s, dormandPrinceStep(s, parameters, h, t), t, h});
        lastArea = jacobianDeterminant(tangent.front().trial.solution);
        return;
    }
    StepWork uncounted;
    if (m.tangentStep)
        m.tangentStep(s, parameters, t, h, uncounted);
    else if (!stepScheme(s, t, h, uncounted))
        return;  // the step itself stops the run
    lastArea = jacobianDeterminant(s);
    area.multiply(lastArea);
}

void MethodRun::extendArea()
{
    if (tangent.empty()) {
        extension = 1.0;
        return;
    }
    const TangentStep& step = tangent.front();
    const double theta = std::clamp((time() - step.start) / step.size, 0.0, 1.0);
    extension = theta == 1.0 ? lastArea
                             : jacobianDeterminant(dormandPrinceBetween(step.from, step.trial, step.size, theta));
}

double MethodRun::logAreaFactor() const
{
    return area.logarithm() + std::log(std::fabs(extension));
}

int MethodRun::areaFactorSign() const
{
    return extension > 0.0 ? area.sign() : extension < 0.0 ? -area.sign() : 0;
}

double MethodRun::relativeArea(double logOther) const
{
    if (extension == 0.0 || std::isnan(extension))
        return extension;
    return (extension < 0.0 ? -1.0 : 1.0) * area.relativeTo(logOther - std::log(std::fabs(extension)));
}

double MethodRun::areaFactorRelativeToExactFlow() const
{
    return relativeArea(-parameters.damping * (time() - areaSince));
}

double MethodRun::logAreaFactorRelativeToExactFlow() const
{
    return logAreaFactor() + parameters.damping * (time() - areaSince);
}

long MethodRun::forceEvaluations() const
{
    if (info().adaptive)
        return (adaptive().accepted() + adaptive().rejected()) * info().forceEvaluations;
    return work.forceEvaluations;
}

void MethodRun::trackArea(bool on)
{
    trackingArea = on;
    area.reset();
    extension = 1.0;
    lastArea = 1.0;
    tangent.clear();
    areaSince = time();
    if (on && info().adaptive && dopri.stepLength() > 0.0) {
        // Begun within an accepted step: the factor from here on is that step's extension
        // divided by its part up to now.
        stepArea(dopri.stepStartState(), dopri.stepStart(), dopri.stepLength());
        extendArea();
        area.multiply(1.0 / extension);
        extendArea();
    }
}

void MethodRun::restart()
{
    current = startState;
    origin = 0.0;
    steps = 0;
    dopri.restart(startState);
    work = StepWork{};
    largestResidual = 0.0;
    area.reset();
    extension = 1.0;
    lastArea = 1.0;
    tangent.clear();
    areaSince = 0.0;
    stopReason.clear();
    stoppedAt = 0.0;
    omegaBound = boundOfOmega(parameters, startState);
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
    prepareScheme();
}
