/*
 * Turns the program's arguments into a Request for one of six sub-commands: run, drift,
 * convergence, period, area or work. CLI11 binds every option to a plain string; after app.parse,
 * the branch for the sub-command that was parsed converts those strings with the checkers above,
 * each of which throws UsageError with a message naming the option. Help and version text goes to
 * standard output with the status from CLI11. A CLI11 parse error or a UsageError goes to standard
 * error as one line prefixed with the program and sub-command name, followed by a usage hint. All
 * of these end with Command::Finished, so callers only dispatch on the other commands.
 */
#include "study/CommandLine.h"

#include "output/TrajectoryCsv.h"
#include "pendulum/ExactMotion.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#ifndef STUDY_VERSION
// Without a build-time STUDY_VERSION, --version prints the program name followed by "unknown".
#define STUDY_VERSION "unknown"
#endif

namespace {

// Serves as the app name in help, as the prefix of every error line and in the usage hint, so all
// three agree.
constexpr const char* program = "pendulum-study";

// A usage error: the whole message names the option and says what is wrong with its value.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Joins the names in allMethods() order with ", " and appends extra when it is non-null. For
// methods a and b with extra "all", the result is "a, b, all". Used both in help text and in the
// unknown-method message.
std::string methodNames(const char* extra)
{
    std::string names;
    for (const MethodInfo& m : allMethods())
        names += std::string(names.empty() ? "" : ", ") + m.name;
    return extra ? names + ", " + extra : names;
}

// Uses the stream's default formatting, six significant digits with an exponent where shorter, so
// a limit of 1e6 appears in messages as "1e+06".
std::string shown(double v)
{
    std::ostringstream text;
    text << v;
    return text.str();
}

// --- values as typed: numbers are read here rather than by CLI11 so that every message has the
// same form ("--h: ...") and "nan" or "1e999" cannot slip through.

double number(const std::string& option, const std::string& text)
{
    // strtod sets errno only on a range problem and never clears it, so a stale ERANGE from an
    // earlier call would otherwise reject a good value.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Rejects empty text and trailing characters (e.g. "0.01s"). It also rejects overflow such as
    // "1e999" and anything strtod reads as infinite or NaN ("inf", "nan"). Leading whitespace is
    // skipped by strtod and so accepted.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        throw UsageError(option + ": \"" + text + "\" is not a number");
    return v;
}

double positive(const std::string& option, const std::string& text, double most, const char* unit)
{
    const double v = number(option, text);
    // Written as a negated test so that the check reads as the range (0, most]. The value is
    // already finite here, because number() rejects anything else.
    if (!(v > 0.0 && v <= most))
        throw UsageError(option + ": " + shown(v) + " is out of range: it must be above 0 and at most " +
                         shown(most) + unit);
    return v;
}

long wholeNumber(const std::string& option, const std::string& text, long least, long most)
{
    const double v = number(option, text);
    // Any text number() accepts is allowed if it is whole, so "1e3" passes as 1000 while "2.5" is
    // rejected.
    if (v != std::floor(v))
        throw UsageError(option + ": " + text + " is not a whole number");
    // The range is checked on the double before the cast, so an out-of-range value such as 1e30 is
    // reported and never converted to long.
    if (v < static_cast<double>(least) || v > static_cast<double>(most))
        throw UsageError(option + ": " + shown(v) + " is out of range: it must be from " +
                         std::to_string(least) + " to " + std::to_string(most));
    return static_cast<long>(v);
}

double startAngle(const std::string& option, const std::string& text)
{
    const double v = number(option, text);
    // startAngleProblem returns an empty string for an acceptable angle, otherwise the reason,
    // which becomes the rest of the message.
    const std::string problem = startAngleProblem(v);
    if (!problem.empty())
        throw UsageError(option + ": " + problem);
    return v;
}

// An amplitude from the hanging position, within the starts the exact motion is known for.
double amplitude(const std::string& option, const std::string& text)
{
    const double v = number(option, text);
    // Both bounds are inclusive.
    if (!(v >= minAmplitudeDegrees && v <= maxAmplitudeDegrees))
        throw UsageError(option + ": " + shown(v) + " is outside " + shown(minAmplitudeDegrees) + " to " +
                         shown(maxAmplitudeDegrees) + " degrees from the hanging position");
    return v;
}

// --method: one of the methods, or `extra` ("all", "exact") when that is allowed.
const MethodInfo* method(const std::string& text, const char* extra)
{
    // A null return means the user chose the extra word. Callers with extra == nullptr therefore
    // always get a method or an exception.
    if (extra && text == extra)
        return nullptr;
    const MethodInfo* m = findMethod(text);
    if (!m)
        throw UsageError("--method: unknown method \"" + text + "\" (one of " + methodNames(extra) + ")");
    return m;
}

// With "all", every method is returned in allMethods() order; with a single name, a one-element
// vector.
std::vector<Method> methods(const std::string& text)
{
    std::vector<Method> chosen;
    if (const MethodInfo* m = method(text, "all"))
        chosen.push_back(m->method);
    else
        for (const MethodInfo& each : allMethods())
            chosen.push_back(each.method);
    return chosen;
}

// "-" passes only when standardOutput is true, which only the --csv caller passes. Every --svg
// caller passes false.
std::string outputFile(const std::string& option, const std::string& text, bool standardOutput)
{
    if (text.empty())
        throw UsageError(option + ": the file name is empty");
    if (text == "-" && !standardOutput)
        throw UsageError(option + ": the plot goes to a file; \"-\" (standard output) is not allowed here");
    return text;
}

// --- the option groups the sub-commands share, as typed

struct ModelText {
    std::string theta0;     // "" unless given
    std::string amplitude;  // "" unless given
    // The defaults are the default model's values rendered as text. capture_default_str shows them
    // in help, and model() checks them exactly like typed values. Fields whose option a
    // sub-command does not add keep these defaults.
    std::string length = shortestDecimal(defaultModel().params.length);
    std::string gravity = shortestDecimal(defaultModel().params.gravity);
    std::string mass = shortestDecimal(defaultModel().mass);
    std::string damping = "0";
    std::string driveAmplitude = "0";
    std::string driveFrequency = "0";
};

// Friction and the drive, on the sub-commands that compare with a reference solution when they
// are on.
void addForces(CLI::App* app, ModelText& t)
{
    // Only the sub-commands that call this offer these three options. Elsewhere the fields stay
    // "0".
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

// Like positive(), except that zero is allowed: the range is [0, most].
double notNegative(const std::string& option, const std::string& text, double most, const char* unit)
{
    const double v = number(option, text);
    if (!(v >= 0.0 && v <= most))
        throw UsageError(option + ": " + shown(v) + " is out of range: it must be from 0 to " + shown(most) + unit);
    return v;
}

// The start as a teacher states it (--amplitude, from the hanging position) or as the equations
// have it (--theta0, from the upward vertical); one of the two. --mass only where the energies in
// joules are part of the result.
void addModel(CLI::App* app, ModelText& t, bool withAngle, bool withMass)
{
    // The angle options are added only when withAngle is true. excludes makes CLI11 reject a
    // command that gives both --amplitude and --theta0.
    if (withAngle) {
        CLI::Option* amplitude =
            app->add_option("--amplitude", t.amplitude,
                            "start angle in degrees from the HANGING position, 1 to 179 (default " +
                                shortestDecimal(defaultModel().amplitudeDegrees) + ")")
                ->type_name("DEGREES");
        CLI::Option* theta0 =
            app->add_option("--theta0", t.theta0,
                            "or the start angle in degrees from the UPWARD vertical, 1 to 179 "
                            "(180 - amplitude)")
                ->type_name("DEGREES");
        amplitude->excludes(theta0);
    }
    app->add_option("--length", t.length, "rod length L in m")->type_name("M")->capture_default_str();
    app->add_option("--gravity", t.gravity, "gravity g in m/s^2")->type_name("G")->capture_default_str();
    if (withMass)
        app->add_option("--mass", t.mass, "bob mass m in kg (scales the energies in J)")
            ->type_name("KG")
            ->capture_default_str();
}

// When neither angle was given, m.amplitude keeps ModelOptions' default. --theta0 is converted
// through amplitudeFromThetaDegrees, so --theta0 135 gives the same start as --amplitude 45. A
// typed --amplitude always starts on Side::Right. --mass is checked even where the option is not
// offered, in which case its default text is what gets checked.
ModelOptions model(const ModelText& t)
{
    ModelOptions m;
    if (!t.theta0.empty())
        m.amplitude = amplitudeFromThetaDegrees(startAngle("--theta0", t.theta0));
    else if (!t.amplitude.empty())
        m.amplitude = {amplitude("--amplitude", t.amplitude), Side::Right};
    m.length = positive("--length", t.length, 1e6, " m");
    m.gravity = positive("--gravity", t.gravity, 1e6, " m/s^2");
    m.mass = positive("--mass", t.mass, 1e9, " kg");
    m.damping = notNegative("--damping", t.damping, 1e3, " 1/s");
    // The drive amplitude may be negative, so only its magnitude is bounded.
    m.driveAmplitude = number("--drive-amplitude", t.driveAmplitude);
    if (std::fabs(m.driveAmplitude) > 1e6)
        throw UsageError("--drive-amplitude: " + t.driveAmplitude + " is out of range: at most 1e6 rad/s^2 either way");
    m.driveFrequency = notNegative("--drive-frequency", t.driveFrequency, 1e6, " rad/s");
    return m;
}

struct SteppingText {
    std::string h = shortestDecimal(defaultModel().stepSize);
    // steps is used only while time stays empty; the two options exclude each other.
    std::string steps = "10000";
    std::string time;
    std::string tol = shortestDecimal(defaultModel().tolerance.relative);
};

void addStepping(CLI::App* app, SteppingText& t)
{
    // The help text states the same (0, 1] limit that stepping() applies to --h.
    app->add_option("--h", t.h, "output step in s (the fixed-step methods' step), above 0, at most 1")
        ->type_name("SECONDS")
        ->capture_default_str();
    CLI::Option* steps = app->add_option("--steps", t.steps, "number of output steps (at most 1e8)")
                             ->type_name("N")
                             ->capture_default_str();
    CLI::Option* time = app->add_option("--time", t.time, "run for this many seconds instead of --steps")
                             ->type_name("SECONDS");
    steps->excludes(time);
    app->add_option("--tol", t.tol, "dopri5's relative and absolute tolerance (1e-14 to 0.1)")
        ->type_name("TOL")
        ->capture_default_str();
}

// The single --tol value is used for both the relative and the absolute tolerance.
Tolerance tolerance(const std::string& text)
{
    const double v = number("--tol", text);
    if (!(v >= 1e-14 && v <= 0.1))
        throw UsageError("--tol: " + shown(v) + " is out of range: it must be from 1e-14 to 0.1");
    return {v, v};
}

// --h is checked first because --time is turned into a step count with it.
SteppingOptions stepping(const SteppingText& t)
{
    SteppingOptions s;
    s.h = positive("--h", t.h, 1.0, " s");
    if (t.time.empty()) {
        s.steps = wholeNumber("--steps", t.steps, 1, maxSteps);
    } else {
        const double time = positive("--time", t.time, 1e12, " s");
        // The count is rounded, so --time 10 with --h 0.03 gives 333 steps, which cover 9.99 s.
        const double steps = std::round(time / s.h);
        // Checked on the double, before the cast at the end, so a huge count is reported rather
        // than overflowing long.
        if (steps > static_cast<double>(maxSteps))
            throw UsageError("--time: " + shown(time) + " s at h = " + shown(s.h) + " s is " + shown(steps) +
                             " steps, more than " + std::to_string(maxSteps));
        // For example, --time 0.004 with --h 0.01 rounds to 0 steps and is rejected.
        if (steps < 1.0)
            throw UsageError("--time: " + shown(time) + " s is shorter than one step of " + shown(s.h) + " s");
        s.steps = static_cast<long>(steps);
    }
    s.tolerance = tolerance(t.tol);
    return s;
}

// A comma-separated list of amplitudes, typed as such or as theta0 from the upward vertical.
std::vector<double> amplitudeList(const std::string& option, const std::string& text, bool fromUpward)
{
    // Each comma-separated item is checked on its own, so a bad item names the option with that
    // item's text. An empty item, as in "10,,45", fails in number().
    std::vector<double> angles;
    std::string item;
    std::istringstream items(text);
    while (std::getline(items, item, ','))
        angles.push_back(fromUpward ? amplitudeFromThetaDegrees(startAngle(option, item)).degrees
                                    : amplitude(option, item));
    // getline yields nothing for a trailing comma, so "10," would silently parse as [10]; the
    // back() test catches it. angles.empty() is tested first, so back() is reached only on
    // non-empty text.
    if (angles.empty() || text.back() == ',')
        throw UsageError(option + ": \"" + text + "\" is not a list of angles such as 10,45,90");
    if (angles.size() > 1000)
        throw UsageError(option + ": more than 1000 angles");
    return angles;
}

// Help or version, through stdio like every other result, so that a failed write is caught (and
// its reason known) where standard output is flushed.
int printed(const CLI::App& app, const CLI::Error& e)
{
    // app.exit writes the help or version text into the string stream and returns CLI11's status
    // for it. The text is then written with fputs to stdout.
    std::ostringstream text;
    const int status = app.exit(e, text, text);
    std::fputs(text.str().c_str(), stdout);
    return status;
}

void usageHint(const std::string& command)
{
    // The hint reads e.g. "Run 'pendulum-study drift --help' for the options.", or has no
    // sub-command word when none is known.
    std::fprintf(stderr, "Run '%s%s --help' for the options.\n", program,
                 command.empty() ? "" : (" " + command).c_str());
}

}  // namespace

Request parseCommandLine(int argc, const char* const* argv)
{
    CLI::App app("Measures the pendulum's integrators: their energy drift, order of convergence and "
                 "period, as tables, CSV and SVG plots.",
                 program);
    app.set_version_flag("--version", std::string(program) + " " + STUDY_VERSION);
    // Exactly one sub-command must be given; without one, CLI11 throws a ParseError.
    app.require_subcommand(1);
    app.footer("Start angles are amplitudes in degrees from the hanging position (--amplitude 45, the "
               "default), or with --theta0 from the upward vertical (--theta0 135, the same start). "
               "Lengths in m, gravity in m/s^2, energies in J from the lowest point of the swing.");

    // run
    CLI::App* run = app.add_subcommand("run", "run one method and report its state, energy and error");
    // Each sub-command has its own strings, bound by reference to its options. They are filled
    // during app.parse and converted only afterwards, in the branch for that sub-command.
    std::string runMethod;
    ModelText runModel;
    SteppingText runStepping;
    std::string csv;
    // run measures a single method, so --method is required here and "all" is not accepted.
    run->add_option("--method", runMethod, "method: " + methodNames(nullptr))->required()->type_name("NAME");
    addStepping(run, runStepping);
    addModel(run, runModel, true, true);
    addForces(run, runModel);
    run->add_option("--csv", csv, "write every step as CSV to FILE, or to standard output with -")
        ->type_name("FILE|-");
    run->footer(std::string("CSV columns: ") + TrajectoryCsv::header() +
                "; one row at t = 0, then one per step (for dopri5 per accepted step); theta in rad from "
                "the upward vertical, energies in J from the lowest point, relative_error = (E - E0) / E0, "
                "theta_error = theta - theta_exact; g, L, m, amplitude_deg and dopri5_tol repeat the run's "
                "parameters on every row.");

    // drift
    CLI::App* drift = app.add_subcommand("drift", "energy over a long run, per method");
    // The "all" default makes drift compare every method unless one is named.
    std::string driftMethod = "all";
    ModelText driftModel;
    SteppingText driftStepping;
    std::string driftSvg;
    drift->add_option("--method", driftMethod, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    addStepping(drift, driftStepping);
    addModel(drift, driftModel, true, true);
    drift->add_option("--svg", driftSvg, "plot the relative energy error to FILE (SVG)")->type_name("FILE");

    // convergence
    CLI::App* convergence =
        app.add_subcommand("convergence", "global error against step size, and the fitted order");
    std::string convergenceMethod = "all";
    ModelText convergenceModel;
    // Convergence and work have their own --time, --h0 and --halvings in place of addStepping, and
    // so offer no --steps or --h.
    std::string time = "10";
    std::string h0 = "0.1";
    std::string halvings = "6";
    std::string convergenceSvg;
    convergence->add_option("--method", convergenceMethod, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    convergence->add_option("--time", time, "compare with the exact motion at this time, in s")
        ->type_name("SECONDS")
        ->capture_default_str();
    convergence->add_option("--h0", h0, "largest step in s")->type_name("SECONDS")->capture_default_str();
    convergence->add_option("--halvings", halvings, "how many times to halve the step (1 to 20)")
        ->type_name("N")
        ->capture_default_str();
    addModel(convergence, convergenceModel, true, false);
    addForces(convergence, convergenceModel);
    convergence->add_option("--svg", convergenceSvg, "log-log plot of error against step to FILE (SVG)")
        ->type_name("FILE");
    convergence->footer("dopri5 is measured against its tolerance instead: 1e-3, 1e-4, ... one per "
                        "halving, down to 1e-13.");

    // period
    CLI::App* period = app.add_subcommand("period", "measured, exact and small-angle period per start angle");
    std::string amplitudes = "10,45,90,135,170";
    std::string theta0s;
    std::string periodMethod = "exact";
    ModelText periodModel;
    // period takes its own --h and --tol, with the model's defaults, and has no step count: its
    // angles come from the list.
    std::string periodH = shortestDecimal(defaultModel().stepSize);
    std::string periodTol = shortestDecimal(defaultModel().tolerance.relative);
    std::string periodSvg;
    CLI::Option* amplitudeOption =
        period->add_option("--amplitude", amplitudes, "start angles in degrees from the HANGING position, "
                                                      "comma-separated")
            ->type_name("LIST")
            ->capture_default_str();
    CLI::Option* theta0Option =
        period->add_option("--theta0", theta0s, "or the start angles in degrees from the upward vertical")
            ->type_name("LIST");
    amplitudeOption->excludes(theta0Option);
    period->add_option("--method", periodMethod,
                       "method that measures the period, or exact: " + methodNames("exact"))
        ->capture_default_str()
        ->type_name("NAME|exact");
    period->add_option("--h", periodH, "output step in s")->type_name("SECONDS")->capture_default_str();
    period->add_option("--tol", periodTol, "dopri5's tolerance")->type_name("TOL")->capture_default_str();
    // withAngle is false because period's --amplitude and --theta0 are lists, added above.
    addModel(period, periodModel, false, false);
    period->add_option("--svg", periodSvg, "plot the periods against the start angle to FILE (SVG)")
        ->type_name("FILE");

    // area
    CLI::App* area = app.add_subcommand("area", "phase-space area kept by each method: the product of its steps' det J");
    std::string areaMethod = "all";
    ModelText areaModel;
    SteppingText areaStepping;
    std::string areaSvg;
    area->add_option("--method", areaMethod, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    addStepping(area, areaStepping);
    addModel(area, areaModel, true, false);
    addForces(area, areaModel);
    area->add_option("--svg", areaSvg, "plot the area factors against time to FILE (SVG)")->type_name("FILE");
    area->footer("Ends with one line per method: area <method> <factor after the run>.");

    // work
    CLI::App* work = app.add_subcommand("work", "global error against force evaluations, per method");
    // work repeats convergence's step ladder and adds --target.
    std::string workMethod = "all";
    ModelText workModel;
    std::string workTime = "10";
    std::string workH0 = "0.1";
    std::string workHalvings = "6";
    std::string workTarget = "1e-6";
    std::string workSvg;
    work->add_option("--method", workMethod, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    work->add_option("--time", workTime, "compare with the exact motion at this time, in s")
        ->type_name("SECONDS")
        ->capture_default_str();
    work->add_option("--h0", workH0, "largest step in s")->type_name("SECONDS")->capture_default_str();
    work->add_option("--halvings", workHalvings, "how many times to halve the step (1 to 20)")
        ->type_name("N")
        ->capture_default_str();
    work->add_option("--target", workTarget, "name the cheapest method to reach this error, in rad")
        ->type_name("RAD")
        ->capture_default_str();
    addModel(work, workModel, true, false);
    addForces(work, workModel);
    work->add_option("--svg", workSvg, "log-log plot of error against force evaluations to FILE (SVG)")
        ->type_name("FILE");
    work->footer("dopri5 is run at tolerances 1e-3, 1e-4, ... one per halving, down to 1e-13.");

    // A Request starts as Finished with status 0. Every parsed sub-command overwrites command in
    // its branch.
    Request request;
    // Set at the start of each branch, so that a UsageError thrown while converting that
    // sub-command's values is prefixed with its name.
    std::string current;
    try {
        // A first word that is neither an option nor a sub-command gets a plainer message than
        // CLI11's "A subcommand is required".
        const std::string first = argc > 1 ? argv[1] : "";
        // For example, "pendulum-study plot" is reported as an unknown sub-command instead of
        // CLI11's message. Words starting with '-', such as --help or --version, are left to
        // CLI11.
        if (!first.empty() && first[0] != '-' && first != "run" && first != "drift" &&
            first != "convergence" && first != "period" && first != "area" && first != "work")
            throw UsageError(std::string("unknown sub-command \"") + argv[1] +
                             "\" (one of run, drift, convergence, period, area, work)");
        app.parse(argc, argv);
        if (run->parsed()) {
            current = "run";
            request.command = Request::Command::Run;
            // With no extra word, method() either returns a MethodInfo or throws, so the
            // dereference always has a target.
            request.run.method = method(runMethod, nullptr)->method;
            request.run.stepping = stepping(runStepping);
            request.run.model = model(runModel);
            // count() distinguishes an absent --csv, which leaves request.run.csv at its default,
            // from an explicitly empty name, which outputFile rejects.
            if (run->count("--csv"))
                request.run.csv = outputFile("--csv", csv, true);
        } else if (drift->parsed()) {
            current = "drift";
            request.command = Request::Command::Drift;
            request.drift.methods = methods(driftMethod);
            request.drift.stepping = stepping(driftStepping);
            request.drift.model = model(driftModel);
            if (drift->count("--svg"))
                request.drift.svg = outputFile("--svg", driftSvg, false);
        } else if (convergence->parsed()) {
            current = "convergence";
            request.command = Request::Command::Convergence;
            ConvergenceOptions& c = request.convergence;
            c.methods = methods(convergenceMethod);
            c.time = positive("--time", time, 1e6, " s");
            c.h0 = positive("--h0", h0, 1.0, " s");
            c.halvings = static_cast<int>(wholeNumber("--halvings", halvings, 1, 20));
            // Below a ratio of 0.5, the coarsest step count would round to zero. For example,
            // --time 0.04 with --h0 0.1 gives 0.4.
            if (c.time / c.h0 < 0.5)
                throw UsageError("--time: " + shown(c.time) + " s is shorter than one step of --h0 " +
                                 shown(c.h0) + " s");
            // The finest step is h0 / 2^halvings. With the defaults, 10 s at 0.1 s / 64 needs 6400
            // steps, which is compared with maxSteps.
            const double finest = std::round(c.time / (c.h0 / std::ldexp(1.0, c.halvings)));
            if (finest > static_cast<double>(maxSteps))
                throw UsageError("--halvings: " + std::to_string(c.halvings) + " halvings of " + shown(c.h0) +
                                 " s over " + shown(c.time) + " s need " + shown(finest) + " steps, more than " +
                                 std::to_string(maxSteps));
            c.model = model(convergenceModel);
            if (convergence->count("--svg"))
                c.svg = outputFile("--svg", convergenceSvg, false);
        } else if (period->parsed()) {
            current = "period";
            request.command = Request::Command::Period;
            PeriodOptions& p = request.period;
            // Only one of the two lists can be given because of excludes, so an empty theta0s
            // means the amplitude list (typed or default) applies.
            p.amplitudes = theta0s.empty() ? amplitudeList("--amplitude", amplitudes, false)
                                           : amplitudeList("--theta0", theta0s, true);
            const MethodInfo* m = method(periodMethod, "exact");
            // "exact" sets p.exact and leaves p.method at its default value.
            p.exact = m == nullptr;
            if (m)
                p.method = m->method;
            p.h = positive("--h", periodH, 1.0, " s");
            p.tolerance = tolerance(periodTol);
            p.model = model(periodModel);
            if (period->count("--svg"))
                p.svg = outputFile("--svg", periodSvg, false);
        } else if (area->parsed()) {
            current = "area";
            request.command = Request::Command::Area;
            request.area.methods = methods(areaMethod);
            request.area.stepping = stepping(areaStepping);
            request.area.model = model(areaModel);
            if (area->count("--svg"))
                request.area.svg = outputFile("--svg", areaSvg, false);
        } else if (work->parsed()) {
            current = "work";
            request.command = Request::Command::Work;
            WorkOptions& w = request.work;
            w.methods = methods(workMethod);
            w.time = positive("--time", workTime, 1e6, " s");
            w.h0 = positive("--h0", workH0, 1.0, " s");
            w.halvings = static_cast<int>(wholeNumber("--halvings", workHalvings, 1, 20));
            // The target error in rad must be above 0 and at most 1e3.
            w.target = positive("--target", workTarget, 1e3, " rad");
            if (w.time / w.h0 < 0.5)
                throw UsageError("--time: " + shown(w.time) + " s is shorter than one step of --h0 " +
                                 shown(w.h0) + " s");
            // The same finest-step bound as convergence, here for the work sub-command's ladder.
            const double finest = std::round(w.time / (w.h0 / std::ldexp(1.0, w.halvings)));
            if (finest > static_cast<double>(maxSteps))
                throw UsageError("--halvings: " + std::to_string(w.halvings) + " halvings of " + shown(w.h0) +
                                 " s over " + shown(w.time) + " s need " + shown(finest) + " steps, more than " +
                                 std::to_string(maxSteps));
            w.model = model(workModel);
            if (work->count("--svg"))
                w.svg = outputFile("--svg", workSvg, false);
        }
    } catch (const CLI::CallForHelp& e) {
        request.exitStatus = printed(app, e);
        request.command = Request::Command::Finished;
    } catch (const CLI::CallForAllHelp& e) {
        request.exitStatus = printed(app, e);
        request.command = Request::Command::Finished;
    } catch (const CLI::CallForVersion& e) {
        request.exitStatus = printed(app, e);
        request.command = Request::Command::Finished;
    } catch (const CLI::ParseError& e) {
        // A ParseError is thrown inside app.parse, before any branch sets current, so the name
        // comes from whichever sub-command CLI11 marked as parsed. It stays empty when none was,
        // e.g. when no sub-command is given.
        for (CLI::App* sub : {run, drift, convergence, period, area, work})
            if (sub->parsed())
                current = sub->get_name();
        std::fprintf(stderr, "%s%s: %s\n", program, current.empty() ? "" : (" " + current).c_str(), e.what());
        usageHint(current);
        request.command = Request::Command::Finished;
        // 2 marks a usage error, as opposed to 0 after help or version.
        request.exitStatus = 2;
    } catch (const UsageError& e) {
        // current is empty for an unknown first word, because that error is thrown before parsing;
        // otherwise it names the branch being converted.
        std::fprintf(stderr, "%s%s: %s\n", program, current.empty() ? "" : (" " + current).c_str(), e.what());
        usageHint(current);
        request.command = Request::Command::Finished;
        request.exitStatus = 2;
    }
    return request;
}
