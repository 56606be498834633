/*
 * Turns the raw text of the command-line options into checked values, and throws UsageError naming
 * the option and the allowed range when a value is wrong. Every number passes through number(),
 * and the range helpers positive, notNegative, wholeNumber, startAngle and amplitude are built on
 * it. The add functions register options with CLI11 that store plain strings in the ModelText,
 * SteppingText and LadderText structs. model, stepping, ladder and methods convert those strings
 * only after CLI11 has parsed, so a command calls the add function, lets CLI11 parse, and only
 * then calls the converter.
 */
#include "study/Options.h"

#include "output/TrajectoryCsv.h"
#include "pendulum/ExactMotion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

// Builds the list used in help and error texts: each name from allMethods() joined by ", ", then
// extra added last when it is not null.
std::string methodNames(const char* extra)
{
    std::string names;
    for (const MethodInfo& m : allMethods())
        names += std::string(names.empty() ? "" : ", ") + m.name;
    return extra ? names + ", " + extra : names;
}

std::string shown(double v)
{
    return shortestDecimal(v);
}

double number(const std::string& option, const std::string& text)
{
    // strtod sets errno only on failure, so a stale ERANGE left by an earlier call would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Refuses an empty text and any trailing characters, such as "2s" or "2 ", because end must
    // reach the end of the string. It also refuses overflow or underflow (ERANGE, as with
    // "1e-400") and the inf or nan that strtod would accept.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        throw UsageError(option + ": \"" + text + "\" is not a number");
    return v;
}

double positive(const std::string& option, const std::string& text, double most, const char* unit)
{
    const double v = number(option, text);
    // The range is open at 0 and closed at most: with most = 2, "0" fails, "2" passes and "2.0001"
    // fails.
    if (!(v > 0.0 && v <= most))
        throw UsageError(option + ": " + text + " is out of range: it must be above 0 and at most " +
                         shown(most) + unit);
    return v;
}

double notNegative(const std::string& option, const std::string& text, double most, const char* unit)
{
    const double v = number(option, text);
    if (!(v >= 0.0 && v <= most))
        throw UsageError(option + ": " + text + " is out of range: it must be from 0 to " + shown(most) + unit);
    return v;
}

long wholeNumber(const std::string& option, const std::string& text, long least, long most)
{
    const double v = number(option, text);
    // A fraction such as 2.5 is refused before the range test, while "1e3" passes as 1000 because
    // the text is read by strtod and not by an integer parse.
    if (v != std::floor(v))
        throw UsageError(option + ": " + text + " is not a whole number");
    // The comparison is done in double before the cast, so a value beyond long's range is refused
    // here and never reaches static_cast.
    if (v < static_cast<double>(least) || v > static_cast<double>(most))
        throw UsageError(option + ": " + text + " is out of range: it must be from " +
                         std::to_string(least) + " to " + std::to_string(most));
    return static_cast<long>(v);
}

double startAngle(const std::string& option, const std::string& text)
{
    const double v = number(option, text);
    // startAngleProblem gives an empty text for an acceptable angle and the reason otherwise.
    const std::string problem = startAngleProblem(v);
    if (!problem.empty())
        throw UsageError(option + ": " + problem);
    return v;
}

// An amplitude from the hanging position, within the starts the exact motion is known for.
double amplitude(const std::string& option, const std::string& text)
{
    const double v = number(option, text);
    if (!(v >= minAmplitudeDegrees && v <= maxAmplitudeDegrees))
        throw UsageError(option + ": " + text + " is outside " + shown(minAmplitudeDegrees) + " to " +
                         shown(maxAmplitudeDegrees) + " degrees from the hanging position");
    return v;
}

// --method: one of the methods, or `extra` ("all", "exact") when that is allowed.
const MethodInfo* method(const std::string& text, const char* extra)
{
    // A nullptr return stands for the extra word, so callers that pass extra must check for it.
    // With extra null, the text must name a method or it throws.
    if (extra && text == extra)
        return nullptr;
    const MethodInfo* m = findMethod(text);
    if (!m)
        throw UsageError("--method: unknown method \"" + text + "\" (one of " + methodNames(extra) + ")");
    return m;
}

void addMethodChoice(CLI::App* app, std::string& text)
{
    // The default is set before the option is registered so that capture_default_str shows "all"
    // in the help. applyExperimentFile checks that the type name starts with "NAME[,NAME...]" to
    // decide that --method takes a list.
    text = "all";
    app->add_option("--method", text, "a method, a list of them such as euler,rk4, or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME[,NAME...]|all");
}

std::vector<Method> methods(const std::string& text)
{
    std::vector<Method> chosen;
    // "all" gives every method of allMethods() in that order.
    if (text == "all") {
        for (const MethodInfo& each : allMethods())
            chosen.push_back(each.method);
        return chosen;
    }
    std::string item;
    std::istringstream items(text);
    // Items keep their order and repeats are dropped, so "rk4,euler,rk4" gives rk4 then euler.
    while (std::getline(items, item, ',')) {
        // An empty item, as in "euler,,rk4" or ",rk4", ends the loop with item still empty, and
        // the check below then throws.
        if (item.empty())
            break;
        const Method m = method(item, nullptr)->method;
        if (std::find(chosen.begin(), chosen.end(), m) == chosen.end())
            chosen.push_back(m);
    }
    // A single trailing comma produces no empty item, so text.back() catches "euler,". An empty
    // text leaves item empty, so text.back() is never reached on an empty string.
    if (item.empty() || text.back() == ',')
        throw UsageError("--method: \"" + text + "\" is not a method, a list of methods such as euler,rk4, or all");
    return chosen;
}

std::string outputFile(const std::string& option, const std::string& text, bool standardOutput)
{
    if (text.empty())
        throw UsageError(option + ": the file name is empty");
    // "-" is allowed only where the caller accepts standard output, and plots are always written
    // to a file.
    if (text == "-" && !standardOutput)
        throw UsageError(option + ": the plot goes to a file; \"-\" (standard output) is not allowed here");
    return text;
}

// The start as a teacher states it (--amplitude, from the hanging position) or as the equations
// have it (--theta0, from the upward vertical); one of the two. --mass only where the energies in
// joules are part of the result.
void addModel(CLI::App* app, ModelText& t, bool withAngle, bool withMass)
{
    if (withAngle) {
        CLI::Option* amplitude =
            app->add_option("--amplitude", t.amplitude,
                            "start angle in degrees from the HANGING position, 1 to 179 (default " +
                                shortestDecimal(defaultModel().amplitudeDegrees) + ")")
                ->type_name("DEGREES");
        CLI::Option* side = app->add_option("--side", t.side, "the side of the pivot the amplitude is on: right or left")
                                ->type_name("right|left")
                                ->capture_default_str();
        CLI::Option* theta0 =
            app->add_option("--theta0", t.theta0,
                            "or the start angle in degrees from the UPWARD vertical, 1 to 179 "
                            "(180 - amplitude, on the right)")
                ->type_name("DEGREES");
        // model() takes the side from --theta0 itself, so neither --amplitude nor --side may come
        // with it, and CLI11 reports the clash when it parses.
        amplitude->excludes(theta0);
        side->excludes(theta0);
    }
    app->add_option("--length", t.length, "rod length L in m")->type_name("M")->capture_default_str();
    app->add_option("--gravity", t.gravity, "gravity g in m/s^2")->type_name("G")->capture_default_str();
    if (withMass)
        app->add_option("--mass", t.mass, "bob mass m in kg (scales the energies in J)")
            ->type_name("KG")
            ->capture_default_str();
}

void addForces(CLI::App* app, ModelText& t)
{
    app->add_option("--damping", t.damping, "friction b in 1/s (0 or more): theta'' gets -b theta'")
        ->type_name("B")
        ->capture_default_str();
    app->add_option("--drive-amplitude", t.driveAmplitude, "drive A in rad/s^2: theta'' gets A cos(Omega t)")
        ->type_name("A")
        ->capture_default_str();
    app->add_option("--drive-frequency", t.driveFrequency, "drive Omega in rad/s (0 or more)")
        ->type_name("OMEGA")
        ->capture_default_str();
}

ModelOptions model(const ModelText& t)
{
    ModelOptions m;
    // With neither angle given, m.amplitude keeps the default from ModelOptions.
    if (!t.theta0.empty())
        m.amplitude = amplitudeFromThetaDegrees(startAngle("--theta0", t.theta0));
    else if (!t.amplitude.empty())
        m.amplitude.degrees = amplitude("--amplitude", t.amplitude);
    // t.side is checked even where addModel registered no --side. A command without the angle
    // options therefore relies on the side value already held in ModelText being "right" or
    // "left".
    if (t.side != "right" && t.side != "left")
        throw UsageError("--side: \"" + t.side + "\" is neither right nor left");
    // After --theta0, the side comes from amplitudeFromThetaDegrees and is not overwritten here.
    if (t.theta0.empty())
        m.amplitude.side = t.side == "left" ? Side::Left : Side::Right;
    m.length = positive("--length", t.length, 1e6, " m");
    m.gravity = positive("--gravity", t.gravity, 1e6, " m/s^2");
    m.mass = positive("--mass", t.mass, 1e9, " kg");
    m.damping = notNegative("--damping", t.damping, 1e3, " 1/s");
    // The drive amplitude may be negative, so its bound is checked on its absolute value instead
    // of through positive or notNegative.
    m.driveAmplitude = number("--drive-amplitude", t.driveAmplitude);
    if (std::fabs(m.driveAmplitude) > 1e6)
        throw UsageError("--drive-amplitude: " + t.driveAmplitude + " is out of range: at most 1e6 rad/s^2 either way");
    m.driveFrequency = notNegative("--drive-frequency", t.driveFrequency, 1e6, " rad/s");
    return m;
}

void addStepping(CLI::App* app, SteppingText& t)
{
    app->add_option("--h", t.h, "output step in s (the fixed-step methods' step), above 0, at most 2")
        ->type_name("SECONDS")
        ->capture_default_str();
    CLI::Option* steps = app->add_option("--steps", t.steps, "number of output steps (at most " + std::to_string(maxSteps) + ")")
                             ->type_name("N")
                             ->capture_default_str();
    CLI::Option* time = app->add_option("--time", t.time, "run for this many seconds instead of --steps")
                             ->type_name("SECONDS");
    steps->excludes(time);
    app->add_option("--tol", t.tol, "dopri5's relative and absolute tolerance (1e-14 to 0.1)")
        ->type_name("TOL")
        ->capture_default_str();
}

Tolerance tolerance(const std::string& text)
{
    const double v = number("--tol", text);
    if (!(v >= 1e-14 && v <= 0.1))
        throw UsageError("--tol: " + text + " is out of range: it must be from 1e-14 to 0.1");
    // The same value serves as dopri5's relative and its absolute tolerance.
    return {v, v};
}

SteppingOptions stepping(const SteppingText& t)
{
    SteppingOptions s;
    s.h = positive("--h", t.h, maxStepSize, " s");
    if (t.time.empty()) {
        s.steps = wholeNumber("--steps", t.steps, 1, maxSteps);
    } else {
        const double time = positive("--time", t.time, 1e12, " s");
        // --time is rounded to a whole number of steps: --time 1 with --h 0.3 gives round(3.33) =
        // 3 steps, which is 0.9 s.
        const double steps = std::round(time / s.h);
        // The count is checked in double before the cast, because --time up to 1e12 s over a small
        // h can far exceed maxSteps.
        if (steps > static_cast<double>(maxSteps))
            throw UsageError("--time: " + t.time + " s at h = " + t.h + " s is " + shown(steps) +
                             " steps, more than " + std::to_string(maxSteps));
        // A time under half a step rounds to 0 steps: --time 0.1 with --h 0.3 gives round(0.33) =
        // 0 and is refused.
        if (steps < 1.0)
            throw UsageError("--time: " + t.time + " s is shorter than one step of " + t.h + " s");
        s.steps = static_cast<long>(steps);
    }
    s.tolerance = tolerance(t.tol);
    return s;
}

// A comma-separated list of amplitudes, typed as such or as theta0 from the upward vertical.
std::vector<double> amplitudeList(const std::string& option, const std::string& text, bool fromUpward)
{
    std::vector<double> angles;
    std::string item;
    std::istringstream items(text);
    // Each item is checked as it is read, so the first bad one throws with its own text. An empty
    // item, as in "10,,20", reaches number() and fails there as not a number.
    while (std::getline(items, item, ','))
        angles.push_back(fromUpward ? amplitudeFromThetaDegrees(startAngle(option, item)).degrees
                                    : amplitude(option, item));
    if (angles.empty() || text.back() == ',')
        throw UsageError(option + ": \"" + text + "\" is not a list of angles such as 10,45,90");
    // The count limit is tested only after every item has been read and checked.
    if (angles.size() > 1000)
        throw UsageError(option + ": more than 1000 angles");
    return angles;
}

void addLadder(CLI::App* app, LadderText& t)
{
    app->add_option("--time", t.time, "compare with the exact motion at this time, in s")
        ->type_name("SECONDS")
        ->capture_default_str();
    app->add_option("--h0", t.h0, "largest step in s")->type_name("SECONDS")->capture_default_str();
    app->add_option("--halvings", t.halvings, "how many times to halve the step (1 to 20)")
        ->type_name("N")
        ->capture_default_str();
}

Ladder ladder(const LadderText& t)
{
    Ladder l;
    l.time = positive("--time", t.time, 1e6, " s");
    l.h0 = positive("--h0", t.h0, 1.0, " s");
    l.halvings = static_cast<int>(wholeNumber("--halvings", t.halvings, 1, 20));
    // The step count is rounded, so at least half a step is required: --time 0.4 with --h0 1 is
    // refused, while 0.5 rounds to one step.
    if (l.time / l.h0 < 0.5)
        throw UsageError("--time: " + t.time + " s is shorter than one step of --h0 " + t.h0 + " s");
    // The finest rung's step is h0 / 2^halvings, computed by ldexp, and its step count is the
    // largest of the ladder. For example, --time 10, --h0 0.1 and --halvings 10 give a step of
    // 0.1/1024 and round(10 / (0.1/1024)) = 102400 steps.
    const double finest = std::round(l.time / (l.h0 / std::ldexp(1.0, l.halvings)));
    if (finest > static_cast<double>(maxSteps))
        throw UsageError("--halvings: " + t.halvings + " halvings of " + t.h0 + " s over " +
                         t.time + " s need " + shown(finest) + " steps, more than " +
                         std::to_string(maxSteps));
    return l;
}
