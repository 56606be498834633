#include "pendulum/MethodRun.h"

#include <algorithm>

void stepFixed(Method method, PendulumState& s, const PendulumParams& p, double h)
{
    StepWork work;
    if (const StepFunction step = methodInfo(method).step)
        step(s, p, 0.0, h, work);
}

MethodRun::MethodRun(Method method, const PendulumParams& p, const PendulumState& start, double h,
                     Tolerance tolerance)
    : which(method), parameters(p), startState(start), current(start), stepSize(h),
      dopri(tolerance)
{
}

void MethodRun::step(const DormandPrince::Observer& onAccepted)
{
    const MethodInfo& m = info();
    if (m.adaptive) {
        double t = time();
        DormandPrince::StepObserver beforeAccepted;
        if (trackingArea)
            beforeAccepted = [this](const PendulumState& from, double from_t, double h) {
                stepArea(from, from_t, h);
            };
        dopri.advance(current, parameters, t, origin + static_cast<double>(steps + 1) * stepSize,
                      onAccepted, beforeAccepted);
    } else {
        const double t = time();
        if (trackingArea)
            stepArea(current, t, stepSize);
        m.step(current, parameters, t, stepSize, work);
        if (m.implicit)
            largestResidual = std::max(largestResidual, work.newtonResidual);
    }
    ++steps;
}

void MethodRun::stepArea(const PendulumState& from, double t, double h)
{
    PhaseState<Dual> s = seededState(from);
    const MethodInfo& m = info();
    if (m.adaptive) {
        s = dormandPrinceStep(s, parameters, h, t).solution;
    } else {
        StepWork uncounted;
        m.tangentStep(s, parameters, t, h, uncounted);
    }
    lastArea = jacobianDeterminant(s);
    area *= lastArea;
}

long MethodRun::forceEvaluations() const
{
    if (info().adaptive)
        return (dopri.accepted() + dopri.rejected()) * info().forceEvaluations;
    return work.forceEvaluations;
}

void MethodRun::trackArea(bool on)
{
    trackingArea = on;
    area = 1.0;
    lastArea = 1.0;
}

void MethodRun::restart()
{
    current = startState;
    origin = 0.0;
    steps = 0;
    dopri.reset();
    work = StepWork{};
    largestResidual = 0.0;
    area = 1.0;
    lastArea = 1.0;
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
