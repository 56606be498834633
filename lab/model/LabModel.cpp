/*
 * Keeps the lab's settings and the ensemble of runs made from them in step. Each change passes
 * through apply, which checks every value first, stores those that differ, and runs one follow-up:
 * a new step size, a new speed or a restart. setupFor turns the settings into an ensemble setup
 * and scales the drive regime to the pendulum's own frequency. advance asks the pacer how many
 * steps the elapsed time is worth and feeds it a running average of what one step costs. A message
 * stays on the screen until its deadline passes.
 */
#include "lab/model/LabModel.h"

#include "pendulum/ModelDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto messageTime = std::chrono::seconds(8);

}  // namespace

LabModel::LabModel() : values(defaultSettings()), runs(setupFor(values))
{
}

EnsembleSetup LabModel::setupFor(const LabSettings& s) const
{
    EnsembleSetup e;
    // Every parameter not named below comes from the default model.
    e.params = defaultModel().params;
    e.params.gravity = s.gravity;
    e.params.length = s.length;
    e.params.damping = s.friction;
    if (s.drive) {
        // The driven pendulum's classic chaotic regime, scaled to this pendulum's small-swing
        // frequency w0 = sqrt(g / L), so the regime survives a change of planet or length:
        // friction w0 / 2, amplitude 1.5 w0^2, frequency 2 w0 / 3.
        const double w0 = std::sqrt(s.gravity / s.length);
        // For example, g = 9.81 and L = 1 give w0 of about 3.13, so friction is about 1.57, the
        // drive amplitude about 14.7 and the drive frequency about 2.09. These replace the
        // friction setting, which apply keeps at zero while the drive is on.
        e.params.damping = 0.5 * w0;
        e.params.driveAmplitude = 1.5 * w0 * w0;
        e.params.driveFrequency = 2.0 * w0 / 3.0;
    }
    e.mass = defaultModel().mass;
    e.start = {s.amplitude, s.side};
    e.stepSize = s.stepSize;
    // One setting gives both values of the tolerance.
    e.tolerance = {s.tolerance, s.tolerance};
    e.cloud = s.cloud;
    e.speed = s.speed;
    return e;
}

bool LabModel::set(SettingId id, double value)
{
    return apply({{id, value}});
}

bool LabModel::set(std::string_view name, double value)
{
    const Setting* s = findSetting(name);
    return s && set(s->id, value);
}

bool LabModel::apply(const std::vector<Change>& changes)
{
    // Every change is checked before any is stored, so one bad value leaves all the settings as
    // they were.
    for (const Change& c : changes)
        if (!accepts(setting(c.id), c.value))
            return false;
    FollowUp wanted = FollowUp::none;
    for (const Change& c : changes) {
        const Setting& row = setting(c.id);
        const double before = valueOf(values, options, c.id);
        store(values, options, c.id, c.value);
        // The value is compared after storing, so a value that equals the current one asks for no
        // follow-up.
        if (valueOf(values, options, c.id) == before)
            continue;
        // Friction and the drive exclude each other: the drive brings friction of its own.
        if (c.id == SettingId::friction && values.friction != 0.0)
            values.drive = false;
        if (c.id == SettingId::drive && values.drive)
            values.friction = 0.0;
        // Keeps the largest follow-up by the enum's order, so a batch that changes both the speed
        // and the swing restarts once.
        wanted = std::max(wanted, row.followUp);
    }
    followUp(wanted);
    return true;
}

void LabModel::followUp(FollowUp f)
{
    switch (f) {
    case FollowUp::none: return;
    case FollowUp::stepSize: runs.setStepSize(values.stepSize, values.speed); break;
    case FollowUp::speed: runs.setSpeed(values.speed); break;
    case FollowUp::restart:
        runs.restart(setupFor(values));
        ++restarts;
        break;
    }
    // After any follow-up, the pacer forgets the time it is owed.
    pacer.reset();
}

void LabModel::setShown(Method m, bool shown)
{
    const size_t i = static_cast<size_t>(m.index());
    // Grows the list for a method whose index lies beyond it, filling the new places with false.
    if (i >= values.shown.size())
        values.shown.resize(i + 1, false);
    values.shown[i] = shown;
}

bool LabModel::shown(Method m) const
{
    const size_t i = static_cast<size_t>(m.index());
    return i < values.shown.size() && values.shown[i];
}

void LabModel::setShownMethods(const std::vector<bool>& shown)
{
    values.shown = shown;
    values.shown.resize(allMethods().size(), false);
}

std::vector<Method> LabModel::shownMethods() const
{
    std::vector<Method> list;
    for (const MethodInfo& info : allMethods())
        if (shown(info.method))
            list.push_back(info.method);
    return list;
}

std::string LabModel::registerMethod(const MethodDefinition& definition, Method* added)
{
    const MethodInfo* same = findMethod(definition.name);
    // Replacing a method from a file under its own name does not count toward the cap. For
    // example, with eight file methods registered, a new name is refused but one of those eight
    // names goes on to ::addMethod.
    const bool fromFile = same && same->method.index() >= builtinMethodCount;
    if (!fromFile && methodCount() - builtinMethodCount >= maxMethodsFromFiles)
        return "the lab shows at most " + std::to_string(maxMethodsFromFiles) + " methods from files";
    return ::addMethod(definition, added);
}

std::string LabModel::addMethod(const MethodDefinition& definition)
{
    Method added;
    std::string problem = registerMethod(definition, &added);
    if (!problem.empty())
        return problem;
    setShown(added, true);
    // setShown grew the list only up to the new method's index, so it is brought to the registry's
    // full size here.
    values.shown.resize(allMethods().size(), false);
    // Every run anew: the ensemble takes the new method in, and a replaced one's runs were made
    // for its old coefficients.
    restart();
    return "";
}

void LabModel::stepSetting(SettingId id, int direction)
{
    const Setting& row = setting(id);
    set(id, stepped(row, valueOf(values, options, id), direction));
}

void LabModel::setStartAngleDegrees(double degrees)
{
    Amplitude a = amplitudeFromThetaDegrees(degrees);
    // The exact motion is known from 1 to 179 degrees on either side.
    a.degrees = std::clamp(a.degrees, minAmplitudeDegrees, maxAmplitudeDegrees);
    // The amplitude and side go in one batch, so a drag causes one restart instead of two.
    apply({{SettingId::amplitude, a.degrees}, {SettingId::side, a.side == Side::Left ? 1.0 : 0.0}});
}

double LabModel::startAngleDegrees() const
{
    return thetaDegreesFromAmplitude(values.amplitude, values.side);
}

void LabModel::setPaused(bool p)
{
    isPaused = p;
    pacer.reset();
}

void LabModel::stepOnce()
{
    // Steps only while paused; while running, advance does the stepping.
    if (isPaused)
        runs.step();
}

void LabModel::restart()
{
    runs.restart(setupFor(values));
    ++restarts;
    pacer.reset();
}

int LabModel::advance(double realSeconds)
{
    if (isPaused)
        return 0;
    const int steps = pacer.stepsFor(realSeconds, values.speed, values.stepSize, secondsPerStep);
    if (steps <= 0)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        runs.step();
    // Measures the wall-clock cost of one step, which the pacer uses on the next call to fit the
    // steps into a frame.
    const double perStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
    // An exponential average in which each measurement weighs 0.2 and the first is taken as it is.
    // For example, 0.001 s followed by a measured 0.002 s gives 0.0012 s.
    secondsPerStep = secondsPerStep > 0.0 ? 0.8 * secondsPerStep + 0.2 * perStep : perStep;
    return steps;
}

const Planet& LabModel::planet() const
{
    const Planet* p = planetOf(values.gravity);
    // A gravity that matches no planet falls back to the first planet.
    return p ? *p : planets().front();
}

void LabModel::say(const std::string& text, bool problem)
{
    messageText = text;
    messageProblem = problem;
    messageUntil = std::chrono::steady_clock::now() + messageTime;
}

std::string LabModel::message() const
{
    // Returns an empty string once the eight seconds set by say have passed.
    return std::chrono::steady_clock::now() < messageUntil ? messageText : std::string();
}
