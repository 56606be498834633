/*
 * Holds the lab's run: gravity preset, length, start angle, step size and pace. rebuild restarts
 * every method from the start angle. step advances all methods together and appends one sample of
 * states and relative energy errors per step. Any change of angle, planet or length calls rebuild,
 * which clears the recording. Step-size changes apply to the running methods without a restart.
 * Start angles past 180 degrees are handled by solving the mirrored right-hand case and reflecting
 * it back in exactAt.
 */
#include "lab/LabState.h"

#include <algorithm>
#include <cmath>

namespace {

const std::array<Planet, 4> presets = {{
    {"Earth", 9.81},
    {"Moon", 1.62},
    {"Mars", 3.71},
    {"Jupiter", 24.79},
}};

constexpr double pi = 3.14159265358979323846;

// The start angle on the right of the pivot that mirrors `degrees` (181..359 on the left).
double rightHandDegrees(double degrees)
{
    // Example: 270 becomes 90, and 120 stays 120.
    return degrees > 180.0 ? 360.0 - degrees : degrees;
}

}  // namespace

const std::array<Planet, 4>& planets()
{
    return presets;
}

double radiansFromDegrees(double degrees)
{
    return degrees * pi / 180.0;
}

// The exact motion built here is replaced in rebuild, once the gravity and length are set.
LabState::LabState() : exact(radiansFromDegrees(defaultStartDegrees), PendulumParams{})
{
    parameters.gravity = presets[0].gravity;
    parameters.length = defaultLength;
    rebuild();
}

std::array<bool, methodCount> LabState::shownAtStart()
{
    std::array<bool, methodCount> shown{};
    for (const MethodInfo& info : allMethods())
        shown[info.method.index()] = info.demonstration >= 0;
    return shown;
}

void LabState::rebuild()
{
    const PendulumState start{radiansFromDegrees(startDegrees), 0.0};
    runs.clear();
    meters.clear();
    for (const MethodInfo& info : allMethods()) {
        // One run and one meter per method, in allMethods order, so index i in runs, meters and
        // each sample refers to the same method.
        runs.emplace_back(info.method, parameters, start, h);
        meters.emplace_back(parameters);
    }
    mirrored = startDegrees > 180.0;
    exact = ExactMotion(radiansFromDegrees(rightHandDegrees(startDegrees)), parameters);
    // E0 comes from the start state, which is at rest, so every relative error compares against
    // this.
    e0 = energy(start);
    stepsSinceStart = 0;
    record.clear();
    // The record starts with the sample at t = 0.
    recordNow();
}

void LabState::restart()
{
    rebuild();
}

void LabState::recordNow()
{
    LabSample sample;
    sample.time = time();
    // Assumes rebuild filled runs and meters with methodCount entries.
    for (int i = 0; i < methodCount; ++i) {
        sample.states[i] = runs[i].state();
        sample.relativeError[i] = relativeError(sample.states[i]);
        meters[i].add(sample.time, sample.states[i]);
    }
    record.add(sample);
}

void LabState::step()
{
    for (MethodRun& run : runs)
        run.step();
    ++stepsSinceStart;
    recordNow();
}

std::vector<Method> LabState::shownMethods() const
{
    std::vector<Method> list;
    for (const MethodInfo& info : allMethods())
        if (shown(info.method))
            list.push_back(info.method);
    return list;
}

bool LabState::halveStepSize()
{
    // The relative tolerance lets a limit reached by repeated halving pass despite rounding.
    if (h / 2.0 < minStepSize * (1.0 - 1e-9))
        return false;
    h /= 2.0;
    // The runs keep their current states and continue with the new step; nothing is restarted.
    for (MethodRun& run : runs)
        run.setStepSize(h);
    return true;
}

bool LabState::doubleStepSize()
{
    if (h * 2.0 > maxStepSize * (1.0 + 1e-9))
        return false;
    h *= 2.0;
    for (MethodRun& run : runs)
        run.setStepSize(h);
    return true;
}

bool LabState::halveSpeed()
{
    // Only the pace changes; the runs and the record are untouched.
    if (pace / 2.0 < minSpeed)
        return false;
    pace /= 2.0;
    return true;
}

bool LabState::doubleSpeed()
{
    if (pace * 2.0 > maxSpeed)
        return false;
    pace *= 2.0;
    return true;
}

void LabState::setStartAngleDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so -30 gives -30 and then 330.
    if (degrees < 0.0)
        degrees += 360.0;
    // The exact motion is known from 1 to 179 degrees on either side.
    if (degrees <= 180.0)
        degrees = std::clamp(degrees, minStartAngleDegrees, maxStartAngleDegrees);
    else
        degrees = std::clamp(degrees, 360.0 - maxStartAngleDegrees, 360.0 - minStartAngleDegrees);
    startDegrees = degrees;
    rebuild();
}

void LabState::nudgeStartAngle(double degrees)
{
    // On the right of the pivot a larger angle lies lower; on the left, a smaller one. Either
    // way the step keeps to the side it started on, 5 to 175 degrees from the top.
    if (startDegrees <= 180.0)
        setStartAngleDegrees(std::clamp(startDegrees + degrees, 5.0, 175.0));
    else
        setStartAngleDegrees(std::clamp(startDegrees - degrees, 185.0, 355.0));
}

void LabState::nextPlanet()
{
    // Cycles through the four presets and back to the first; the rebuild restarts the run.
    planetIndex = (planetIndex + 1) % static_cast<int>(presets.size());
    parameters.gravity = presets[planetIndex].gravity;
    rebuild();
}

bool LabState::changeLength(double delta)
{
    const double length = parameters.length + delta;
    // Out-of-range lengths are refused without a rebuild, so the run goes on.
    if (length < minLength - 1e-9 || length > maxLength + 1e-9)
        return false;
    parameters.length = length;
    rebuild();
    return true;
}

PendulumState LabState::exactAt(double t) const
{
    PendulumState s = exact.at(t);
    if (mirrored) {
        // Example: an exact angle of pi/2 (90 degrees) on the right becomes 3pi/2 (270 degrees) on
        // the left, and the angular velocity changes sign.
        s.angle = 2.0 * pi - s.angle;
        s.angularVelocity = -s.angularVelocity;
    }
    return s;
}

double LabState::energy(const PendulumState& s) const
{
    // With the angle measured from the upward vertical, cos(angle) times length is the bob's
    // height relative to the pivot.
    return potentialEnergy(std::cos(s.angle) * parameters.length, parameters, mass) +
           kineticEnergy(s.angularVelocity, parameters, mass);
}

double LabState::relativeError(const PendulumState& s) const
{
    return (energy(s) - e0) / e0;
}
