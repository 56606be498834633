/*
 * Runs every method's pendulum in lockstep from one released state, alongside the exact motion or
 * a tight Dormand-Prince reference, period meters, a Poincaré strobe, an optional cloud of nearby
 * starts and a recording. Changes to parameters, start, tolerance, friction or drive go through
 * rebuild, which recreates every run and clears the record. Step-size and speed changes only pass
 * the new h on or thin the cloud, so the time reached survives. Each step advances the reference,
 * the runs, the strobe and the cloud, then records a sample.
 */
#include "lab/model/LabState.h"

#include "pendulum/Angles.h"
#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const std::array<Planet, 4> presets = {{
    {"Earth", 9.81},
    {"Moon", 1.62},
    {"Mars", 3.71},
    {"Jupiter", 24.79},
}};

// The disk's points 0, stride, 2 stride, ... below cloudSize.
int cloudPointsAt(int stride)
{
    // Ceiling division: at stride 32, (300 + 31) / 32 = 10 points, disk indices 0, 32, ..., 288.
    return (LabState::cloudSize + stride - 1) / stride;
}

}  // namespace

const std::array<Planet, 4>& planets()
{
    return presets;
}

// Runs, meters and the record start empty and are filled only by rebuild, so rebuild must run
// before anything such as time() reads runs[0].
LabState::LabState()
    : parameters(defaultModel().params), bobMass(defaultModel().mass),
      dopriTolerance(defaultModel().tolerance), start{defaultModel().amplitudeDegrees, Side::Right},
      h(defaultModel().stepSize), exact(thetaFromAmplitude(start), parameters)
{
    rebuild();
}

std::array<bool, methodCount> LabState::shownAtStart()
{
    std::array<bool, methodCount> shown{};
    // A method starts shown exactly when its demonstration number is non-negative.
    for (const MethodInfo& info : allMethods())
        shown[info.method.index()] = info.demonstration >= 0;
    return shown;
}

void LabState::rebuild()
{
    if (driveOn) {
        // scaled to the present gravity and length, so the regime survives a change of planet
        const double w0 = std::sqrt(parameters.gravity / parameters.length);
        // Example: Earth with L = 2 gives w0 ≈ 2.215, so damping ≈ 1.107, drive amplitude ≈ 7.36
        // and drive frequency ≈ 1.477.
        parameters.damping = 0.5 * w0;
        parameters.driveAmplitude = 1.5 * w0 * w0;
        parameters.driveFrequency = 2.0 * w0 / 3.0;
    }
    const PendulumState released{thetaFromAmplitude(start), 0.0};
    runs.clear();
    meters.clear();
    for (const MethodInfo& info : allMethods()) {
        runs.emplace_back(info.method, parameters, released, h, dopriTolerance);
        // Area tracking is on for every run so areaFactor can report each method's accumulated
        // Jacobian product.
        runs.back().trackArea(true);
        meters.emplace_back(parameters);
    }
    cloudRuns.clear();
    // The stride is recomputed only here, so a cloud thinned since the last rebuild returns to
    // full density at a restart.
    cloudStride = cloudStrideFor(h, pace);
    if (showCloud) {
        // A sunflower pattern: evenly spread over the disk, the same every time.
        const double goldenAngle = pi * (3.0 - std::sqrt(5.0));
        const double w0 = std::sqrt(parameters.gravity / parameters.length);
        for (const MethodInfo& info : allMethods()) {
            std::vector<MethodRun>& cloud = cloudRuns.emplace_back();
            cloud.reserve(static_cast<size_t>(cloudPointsAt(cloudStride)));
            // This visits the same indices cloudPointsAt counts, so the reserve above is exact.
            for (int i = 0; i < cloudSize; i += cloudStride) {
                // The square root gives every point an equal share of area, and the +0.5 keeps
                // point 0 off the centre: r = 0.12 · sqrt(0.5 / 300) ≈ 0.0049 rad.
                const double r = cloudRadius * std::sqrt((i + 0.5) / cloudSize);
                const double a = goldenAngle * i;
                // Scaling omega by w0 makes the disk round in the units where small swings trace
                // circles.
                const PendulumState s{released.angle + r * std::cos(a), released.angularVelocity + r * w0 * std::sin(a)};
                cloud.emplace_back(info.method, parameters, s, h, dopriTolerance);
            }
        }
    }
    referenceRun.reset();
    reference.reset();
    if (usesReference()) {
        const Tolerance tight{ReferenceMotion::tolerance, ReferenceMotion::tolerance};
        referenceRun.emplace(Method::DormandPrince, parameters, released, h, tight);
        // The reference motion answers for times other than the lockstep run's current one.
        reference.emplace(released, parameters);
    }
    // A start on the left is the same swing on the right, reflected.
    mirrored = start.side == Side::Left;
    // The exact motion is always built on the right; exactAt reflects it while mirrored is set.
    exact = ExactMotion(thetaFromAmplitude({start.degrees, Side::Right}), parameters);
    // One strobe series per method plus a final one for the reference.
    strobe.reset(parameters, methodCount + 1);
    // E0 comes from the released state, so every relative error is measured against the swing at t
    // = 0.
    e0 = energy(released);
    stepsSinceStart = 0;
    record.clear();
    // The record starts with the release itself at t = 0.
    recordNow();
}

void LabState::restart()
{
    rebuild();
}

void LabState::recordNow()
{
    LabSample sample;
    // All runs share one time, so runs[0]'s clock stands for all of them.
    sample.time = time();
    sample.stepSize = h;
    sample.truth = exactState();
    for (int i = 0; i < methodCount; ++i) {
        sample.states[i] = runs[i].state();
        sample.relativeError[i] = relativeError(sample.states[i]);
        meters[i].add(sample.time, sample.states[i]);
    }
    record.add(sample);
}

void LabState::step()
{
    // the section interpolates between the step's two ends
    std::array<PendulumState, methodCount + 1> before{};
    const double t0 = time();
    // States are captured only when the strobe is collecting, since the strobe interpolates
    // between the step's two ends to find each whole drive period.
    const bool strobing = strobe.driven() && referenceRun;
    if (strobing) {
        for (int i = 0; i < methodCount; ++i)
            before[static_cast<size_t>(i)] = runs[static_cast<size_t>(i)].state();
        before[methodCount] = referenceRun->state();
    }
    if (referenceRun)
        referenceRun->step();
    for (MethodRun& run : runs)
        run.step();
    if (strobing) {
        std::array<PendulumState, methodCount + 1> after{};
        for (int i = 0; i < methodCount; ++i)
            after[static_cast<size_t>(i)] = runs[static_cast<size_t>(i)].state();
        after[methodCount] = referenceRun->state();
        // Both ends and both times are passed so a drive period falling inside the step can be
        // placed between them.
        strobe.step(t0, before.data(), time(), after.data());
    }
    for (std::vector<MethodRun>& cloud : cloudRuns)
        for (MethodRun& run : cloud)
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

void LabState::nextChartMode()
{
    switch (chart) {
    case ChartMode::energy: chart = ChartMode::angle; break;
    case ChartMode::angle: chart = ChartMode::angleError; break;
    case ChartMode::angleError: chart = ChartMode::energy; break;
    }
}

// Unlike rebuild, this keeps every run's state and time; only the step size changes.
void LabState::passStepSizeOn()
{
    for (MethodRun& run : runs)
        run.setStepSize(h);
    if (referenceRun)
        referenceRun->setStepSize(h);
    // Thinning comes first, so only the cloud runs kept afterwards receive the new h.
    thinCloud();
    for (std::vector<MethodRun>& cloud : cloudRuns)
        for (MethodRun& run : cloud)
            run.setStepSize(h);
}

int LabState::cloudStrideFor(double stepSize, double speed)
{
    constexpr double frame = 1.0 / 60.0;  // s of real time
    constexpr int widest = 32;
    const double stepsPerPoint = speed * frame / stepSize * static_cast<double>(methodCount);
    int stride = 1;
    // Example: if stepsPerPoint were 100, stride 1 costs 300 · 100 = 30000 > 16000, while stride 2
    // costs 150 · 100 = 15000, so the stride is 2. At 32 the loop stops even if the budget is
    // still exceeded.
    while (stride < widest && static_cast<double>(cloudPointsAt(stride)) * stepsPerPoint > cloudStepBudget)
        stride *= 2;
    return stride;
}

int LabState::cloudPoints() const
{
    return cloudRuns.empty() ? 0 : static_cast<int>(cloudRuns.front().size());
}

void LabState::thinCloud()
{
    const int wanted = cloudStrideFor(h, pace);
    // The cloud is only ever thinned here, never filled back in.
    if (wanted <= cloudStride)
        return;
    // Strides are powers of two, so the points kept are among those carried so far.
    const size_t every = static_cast<size_t>(wanted / cloudStride);
    // Example: stride 2 widened to 8 keeps every 4th carried run, disk indices 0, 8, 16, and so
    // on. Since out never passes i, the in-place copy never overwrites a run it has yet to read.
    for (std::vector<MethodRun>& cloud : cloudRuns) {
        size_t out = 0;
        for (size_t i = 0; i < cloud.size(); i += every)
            cloud[out++] = cloud[i];
        cloud.erase(cloud.begin() + static_cast<std::ptrdiff_t>(out), cloud.end());
    }
    cloudStride = wanted;
}

bool LabState::halveStepSize()
{
    // The relative slack lets repeated halving land on the limit: 0.16 halved seven times is
    // 0.00125 and is accepted.
    if (h / 2.0 < minStepSize * (1.0 - 1e-9))
        return false;
    h /= 2.0;
    passStepSizeOn();
    return true;
}

bool LabState::doubleStepSize()
{
    if (h * 2.0 > maxStepSize * (1.0 + 1e-9))
        return false;
    h *= 2.0;
    passStepSizeOn();
    return true;
}

bool LabState::tightenTolerance()
{
    if (dopriTolerance.relative / 10.0 < minTolerance * (1.0 - 1e-9))
        return false;
    dopriTolerance.relative /= 10.0;
    dopriTolerance.absolute /= 10.0;
    // A new tolerance restarts every run rather than passing the change on.
    rebuild();
    return true;
}

bool LabState::loosenTolerance()
{
    if (dopriTolerance.relative * 10.0 > maxTolerance * (1.0 + 1e-9))
        return false;
    dopriTolerance.relative *= 10.0;
    dopriTolerance.absolute *= 10.0;
    rebuild();
    return true;
}

const DormandPrince& LabState::adaptiveSteps() const
{
    return runs[index(Method::DormandPrince)].adaptive();
}

bool LabState::halveSpeed()
{
    // Halving the speed asks for fewer steps per frame, so the cloud is left thinned as it is.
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
    thinCloud();
    return true;
}

void LabState::setStartAmplitude(Amplitude a)
{
    // The exact motion is known from 1 to 179 degrees on either side.
    a.degrees = std::clamp(a.degrees, minAmplitudeDegrees, maxAmplitudeDegrees);
    start = a;
    rebuild();
}

void LabState::setStartAngleDegrees(double degrees)
{
    setStartAmplitude(amplitudeFromThetaDegrees(degrees));
}

void LabState::nudgeAmplitude(double degrees)
{
    // At 179 a positive nudge is clamped to 179 and stays on the same side.
    setStartAmplitude({start.degrees + degrees, start.side});
}

void LabState::nextPlanet()
{
    // After Jupiter the index wraps back to Earth.
    planetIndex = (planetIndex + 1) % static_cast<int>(presets.size());
    parameters.gravity = presets[planetIndex].gravity;
    rebuild();
}

bool LabState::changeLength(double delta)
{
    const double length = parameters.length + delta;
    // The slack absorbs rounding in the sum so that exactly minLength or maxLength is still
    // accepted.
    if (length < minLength - 1e-9 || length > maxLength + 1e-9)
        return false;
    parameters.length = length;
    rebuild();
    return true;
}

PendulumState LabState::exactAt(double t) const
{
    // At the time reached, the lockstep run's state is used directly; other times walk the mutable
    // reference forward.
    if (referenceRun)
        return t == referenceRun->time() ? referenceRun->state() : reference->at(t);
    PendulumState s = exact.at(t);
    if (mirrored) {
        // Reflecting about the vertical turns theta into 2π − theta and reverses the angular
        // velocity.
        s.angle = 2.0 * pi - s.angle;
        s.angularVelocity = -s.angularVelocity;
    }
    return s;
}

double LabState::energy(const PendulumState& s) const
{
    return swingEnergies(s, parameters, bobMass).total;
}

// Against the reference the energy is compared with the reference's at the time reached: with
// friction and a drive the true motion's energy changes too.
double LabState::relativeError(const PendulumState& s) const
{
    if (referenceRun)
        return relativeEnergyError(energy(s), energy(referenceRun->state()), e0);
    // Without friction or drive, energy is conserved, so E0 itself is the target.
    return relativeEnergyError(energy(s), e0);
}

void LabState::toggleCloud()
{
    showCloud = !showCloud;
    rebuild();
}

std::vector<PendulumState> LabState::cloud(Method m) const
{
    std::vector<PendulumState> states;
    if (cloudRuns.empty())
        return states;
    // The states are copied out of the runs into a fresh vector.
    const std::vector<MethodRun>& runsOfMethod = cloudRuns[static_cast<size_t>(index(m))];
    states.reserve(runsOfMethod.size());
    for (const MethodRun& run : runsOfMethod)
        states.push_back(run.state());
    return states;
}

double LabState::exactAreaFactor() const
{
    // With zero damping this is 1 at every time.
    return std::exp(-parameters.damping * time());
}

namespace {

constexpr double frictionSteps[] = {0.0, 0.05, 0.2, 0.5};  // 1 / s

}  // namespace

void LabState::nextFriction()
{
    // The steps go 0, 0.05, 0.2, 0.5 and back to 0; choosing a friction always switches the drive
    // off.
    frictionIndex = (frictionIndex + 1) % static_cast<int>(std::size(frictionSteps));
    driveOn = false;
    parameters.damping = frictionSteps[frictionIndex];
    parameters.driveAmplitude = 0.0;
    parameters.driveFrequency = 0.0;
    rebuild();
}

void LabState::toggleDrive()
{
    driveOn = !driveOn;
    // The drive starts from zero friction; if the drive is now on, rebuild fills in its damping,
    // amplitude and frequency from w0.
    frictionIndex = 0;
    parameters.damping = 0.0;
    parameters.driveAmplitude = 0.0;
    parameters.driveFrequency = 0.0;
    rebuild();
}
