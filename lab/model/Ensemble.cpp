/*
 * Advances every method's run, the true motion, the period meters, the Poincaré strobe and the
 * area cloud one output step at a time, and records a row after restart and after each step.
 * restart rebuilds all of these from the setup. step moves the runs, then the lockstep truth, then
 * the strobe from the states before and after, then the cloud, and records last. The clock is
 * origin plus steps at the current h, so setStepSize restarts the count from the time reached.
 */
#include "lab/model/Ensemble.h"

#include "pendulum/SwingEnergy.h"

#include <cmath>

Ensemble::Ensemble(const EnsembleSetup& setup)
{
    restart(setup);
}

void Ensemble::restart(const EnsembleSetup& setup)
{
    current = setup;
    origin = 0.0;
    stepsAtSize = 0;
    const PendulumState released{thetaFromAmplitude(current.start), 0.0};
    runs.clear();
    meters.clear();
    for (const MethodInfo& info : allMethods()) {
        runs.emplace_back(info.method, current.params, released, current.stepSize, current.tolerance);
        runs.back().trackArea(true);
        meters.emplace_back(current.params);
    }
    truthMeter = PeriodMeter(current.params);
    if (current.cloud)
        areaCloud.build(released, current.params, current.stepSize, current.speed, current.tolerance);
    else
        areaCloud.clear();
    truthWalk.emplace(current.start, current.params);
    truthAny.emplace(current.start, current.params);
    truthNow = truthWalk->at(0.0);
    // The swing's period without friction or drive: how much of a path the phase portrait shows.
    exactPeriodSeconds = ExactMotion(thetaFromAmplitude({current.start.degrees, Side::Right}), current.params).period();
    // One series per method plus one for the truth, in the order step passes its states.
    strobe.reset(current.params, methods() + 1);
    // e0 is the energy of the start state every run begins from; all relative errors are measured
    // from it.
    e0 = energy(released);
    stepsSinceStart = 0;
    record.reset(methods());
    rowStates.resize(runs.size());
    rowErrors.resize(runs.size());
    // Records the row at t = 0, so the record begins with the start states.
    recordNow();
}

void Ensemble::recordNow()
{
    const double t = time();
    for (size_t i = 0; i < runs.size(); ++i) {
        rowStates[i] = runs[i].state();
        rowErrors[i] = relativeError(rowStates[i]);
        meters[i].add(t, rowStates[i]);
    }
    truthMeter.add(t, truthNow);
    record.add(t, current.stepSize, truthNow, rowStates.data(), rowErrors.data());
}

void Ensemble::step()
{
    // the section interpolates between the step's two ends
    const double t0 = time();
    const bool strobing = strobe.driven();
    std::vector<PendulumState> before;
    if (strobing) {
        before.reserve(runs.size() + 1);
        for (const MethodRun& run : runs)
            before.push_back(run.state());
        before.push_back(truthNow);
    }
    for (MethodRun& run : runs)
        run.step();
    ++stepsAtSize;
    // The truth is moved after the runs, to the time they have now reached.
    truthNow = truthWalk->at(time());
    if (strobing) {
        std::vector<PendulumState> after;
        after.reserve(runs.size() + 1);
        for (const MethodRun& run : runs)
            after.push_back(run.state());
        after.push_back(truthNow);
        strobe.step(t0, before.data(), time(), after.data());
    }
    areaCloud.step();
    ++stepsSinceStart;
    recordNow();
}

void Ensemble::setStepSize(double h, double speed)
{
    // origin takes the time reached before h changes, so the clock stays continuous: 100 steps of
    // 0.02 s, then h = 0.01 s and 50 more steps give 2.0 + 0.5 = 2.5 s.
    origin = time();
    stepsAtSize = 0;
    current.stepSize = h;
    current.speed = speed;
    for (MethodRun& run : runs)
        run.setStepSize(h);
    areaCloud.setStepSize(h, speed);
}

void Ensemble::setSpeed(double speed)
{
    current.speed = speed;
    // Only the cloud can change here; the runs keep their step size.
    areaCloud.thinFor(current.stepSize, speed);
}

PendulumState Ensemble::truthAt(double t) const
{
    // An exact match with the clock reuses the lockstep state; any other time walks truthAny,
    // which is mutable for this.
    if (t == time())
        return truthNow;
    return truthAny->at(t);
}

double Ensemble::exactAreaFactor() const
{
    // With damping 0 the factor stays 1.
    return std::exp(-current.params.damping * time());
}

double Ensemble::energy(const PendulumState& s) const
{
    return swingEnergies(s, current.params, current.mass).total;
}

double Ensemble::relativeError(const PendulumState& s) const
{
    // With friction or a drive, the truth's own energy changes, so the error is taken against the
    // reference's energy at the time reached; otherwise against e0 alone.
    if (usesReference())
        return relativeEnergyError(energy(s), energy(truthNow), e0);
    return relativeEnergyError(energy(s), e0);
}
