#include "pendulum/MethodRun.h"

#include <algorithm>
#include <cmath>

void stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    if (const StepFunction step = methodInfo(method).step)
        step(s, p, 0.0, h, work);
}

MethodRun::MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
                     Tolerance tolerance)
    : which(method), parameters(p), startState(start), current(start), stepSize(h),
      dopri(start, p, tolerance)
{
}

void MethodRun::step(const DormandPrince::Observer& onAccepted)
{
    const MethodInfo& m = info();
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
        return;
    }
    const double t = time();
    if (trackingArea)
        stepArea(current, t, stepSize);
    m.step(current, parameters, t, stepSize, work);
    if (m.implicit)
        largestResidual = std::max(largestResidual, work.newtonResidual);
    ++steps;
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
    m.tangentStep(s, parameters, t, h, uncounted);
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
