/*
 * For each requested amplitude, the chosen method, or else the exact motion sampled at step h,
 * runs for about 3.25 periods and every state goes to a PeriodMeter, whose mean period is kept
 * beside the exact one. definePeriodCommand binds the typed words to CLI11 and, once the command
 * line is parsed, checks them into a PeriodOptions and returns an action that calls periodCommand.
 * periodCommand first sums the steps over all amplitudes to size the progress bar, then measures
 * each amplitude in turn. It prints a table against the small-angle period, reports stopped runs
 * and unseen periods on the error stream, and writes the chart through PlotFile.
 */
#include "study/PeriodCommand.h"

#include "pendulum/MethodLooks.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/PeriodMeter.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/Progress.h"
#include "study/TextTable.h"
#include "study/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Long enough for the turning points of three whole periods after the release.
constexpr double periodsToRun = 3.25;

// One table row per amplitude, in the order the amplitudes were given; `exact` is the period of
// the ExactMotion released from that amplitude.
struct PeriodRow {
    double amplitude;  // degrees from the hanging position
    double measured;  // 0 when no full period was seen (e.g. the swing went over the top)
    double exact;
    std::string stopped;  // "blew up at t = ... s (...)" when the method's run stopped
};

// Rounds up so that the run covers at least periodsToRun exact periods, and caps the count at
// maxSteps. Example: an exact period of 2 s at h = 0.01 s gives ceil(3.25 * 2 / 0.01) = 650 steps.
// periodCommand uses the same count for the progress total.
long stepsFor(const PeriodOptions& o, const ExactMotion& exact)
{
    return std::min(maxSteps, static_cast<long>(std::ceil(periodsToRun * exact.period() / o.h)));
}

double measure(const PeriodOptions& o, double amplitude, const ExactMotion& exact, Progress& progress,
               std::string& stopped)
{
    const PendulumParams params = o.model.params();
    // Released on the right with zero angular velocity, so the release is itself a turning point.
    const PendulumState start{thetaFromAmplitude({amplitude, Side::Right}), 0.0};
    const long steps = stepsFor(o, exact);
    PeriodMeter meter(params);
    // The release state at t = 0 goes in first, before any step.
    meter.add(0.0, start);
    if (o.exact) {
        // t is taken as i * h rather than by adding h each step, so rounding does not build up
        // over many samples.
        for (long i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) * o.h;
            meter.add(t, exact.at(t));
            progress.advance();
        }
    } else {
        MethodRun run(o.method, params, start, o.h, o.tolerance);
        walk(run, steps, [&](double t, const PendulumState& s) { meter.add(t, s); }, [&] {
            progress.advance();
            return false;
        });
        // A stopped run still returns the mean of the periods seen before it stopped. The message
        // is kept so that periodCommand can report it after the table.
        if (run.stopped())
            stopped = run.stopMessage() + " (" + run.stopCause() + ")";
    }
    return meter.meanPeriod();
}

// The heading's description of the source. An adaptive method is described by its tolerance and by
// the output step at which its continuous extension is read; a fixed-step method is described by
// h.
std::string measuredBy(const PeriodOptions& o)
{
    if (o.exact)
        return format("the exact motion sampled every %g s", o.h);
    const MethodInfo& info = methodInfo(o.method);
    if (info.adaptive)
        return format("%s at tolerance %g, read every %g s from its continuous extension", info.name,
                      o.tolerance.relative, o.h);
    return format("%s with h = %g s", info.name, o.h);
}

// The x axis is fixed at 0 to 180 degrees with ticks every 30. The y axis starts at 0 and reaches
// 1.15 times the highest of the small-angle, exact and measured periods, so every point fits with
// room above it.
Chart periodChart(const std::vector<PeriodRow>& rows, const PeriodOptions& o)
{
    const PendulumParams params = o.model.params();
    const double small = smallAnglePeriod(params);
    Chart chart;
    chart.title = "Period against the amplitude";
    chart.x = {"amplitude from the hanging position (°)", false, 0.0, 180.0, 30.0};
    chart.y = {"period (s)", false, 0.0, NAN};
    double highest = small;
    for (const PeriodRow& r : rows)
        highest = std::max({highest, r.exact, r.measured});
    chart.y.max = 1.15 * highest;

    PlotSeries exactCurve{"exact 4 K(k) / ω₀", exactMotionColour, {}};
    // Half-degree steps from 2 to 358 give amplitudes from 1 to 179 degrees, the same range
    // amplitude() accepts. The curve stops short of 180 degrees, where the exact period grows
    // without bound.
    for (int halfDegrees = 2; halfDegrees <= 358; ++halfDegrees) {
        const double d = 0.5 * halfDegrees;
        exactCurve.points.emplace_back(d, ExactMotion(thetaFromAmplitude({d, Side::Right}), params).period());
    }
    chart.series.push_back(exactCurve);

    // A flat dashed line at the small-angle period across the whole axis.
    PlotSeries smallCurve{"small-angle 2π √(L / g)", 0x777777, {{0.0, small}, {180.0, small}}};
    smallCurve.pattern.dash = Dash::dashed;
    chart.series.push_back(smallCurve);

    // The exact motion, measured on its own, gets a plain grey look with a default pattern.
    const MethodLook look = o.exact ? MethodLook{0x555555, {}} : lookOf(o.method, {o.method});
    PlotSeries measured{"measured: " + (o.exact ? std::string("exact motion") : methodInfo(o.method).title),
                        look.colour, {}};
    measured.pattern = look.pattern;
    // Only a fixed-step method's label names h; an adaptive method's output step is not part of
    // its accuracy.
    if (!o.exact && !methodInfo(o.method).adaptive)
        measured.label += format(", h = %g s", o.h);
    // Markers only. Rows whose measured period is 0 are left out, so a swing that went over the
    // top leaves a gap instead of a point at zero.
    measured.line = false;
    measured.markers = true;
    for (const PeriodRow& r : rows)
        if (r.measured > 0.0)
            measured.points.emplace_back(r.amplitude, r.measured);
    chart.series.push_back(measured);
    return chart;
}

}  // namespace

// The plot file is opened before any measuring, so a file that cannot be written ends the command
// with status 1 at once.
int periodCommand(const PeriodOptions& o, const CommandOutput& io)
{
    const PendulumParams params = o.model.params();
    const double small = smallAnglePeriod(params);
    PlotFile plot(o.svg, "period");
    if (!plot.open(io))
        return 1;
    std::vector<PeriodRow> rows;
    {
        // ExactMotion is built here only to size the progress bar from stepsFor; the loop below
        // builds it again per amplitude. The block closes the Progress before the table is
        // printed.
        double total = 0.0;
        for (double amplitude : o.amplitudes)
            total += static_cast<double>(stepsFor(o, ExactMotion(thetaFromAmplitude({amplitude, Side::Right}), params)));
        Progress progress(io, "period", total);
        for (double amplitude : o.amplitudes) {
            const ExactMotion exact(thetaFromAmplitude({amplitude, Side::Right}), params);
            std::string stopped;
            const double measured = measure(o, amplitude, exact, progress, stopped);
            rows.push_back({amplitude, measured, exact.period(), stopped});
        }
    }

    std::fprintf(io.out, "period measured from the turning points of %s, over %g periods\n", measuredBy(o).c_str(),
                periodsToRun);
    std::fprintf(io.out, "exact 4 K(k) / omega0; small-angle 2 pi sqrt(L / g) = %.10g s\n\n", small);
    TextTable table({"amplitude (deg)", "measured (s)", "exact (s)", "small-angle (s)", "measured / exact",
                     "exact / small-angle"});
    for (const PeriodRow& r : rows) {
        const bool seen = r.measured > 0.0;
        table.add({format("%g", r.amplitude), seen ? format("%.10f", r.measured) : "-", format("%.10f", r.exact),
                   format("%.10f", small), seen ? format("%.10f", r.measured / r.exact) : "-",
                   format("%.6f", r.exact / small)});
    }
    table.print(io.out);
    // Only method runs set `stopped`, so the method's name is meaningful whenever this line is
    // reached.
    for (const PeriodRow& r : rows)
        if (!r.stopped.empty())
            std::fprintf(io.err, "pendulum-study period: %s %s from an amplitude of %g deg\n",
                         methodInfo(o.method).name, r.stopped.c_str(), r.amplitude);
    for (const PeriodRow& r : rows)
        if (r.measured <= 0.0)
            std::fprintf(io.err, "pendulum-study period: no full period seen from an amplitude of %g deg (the "
                                 "swing may have gone over the top)\n", r.amplitude);

    // The exit status is the plot's: 0 from writing (or from no --svg) only as PlotFile reports
    // it.
    return plot.write({periodChart(rows, o)}, io);
}

// Words is held by shared_ptr because CLI11 writes into its strings during parsing, after this
// function has returned. The lambda captures it and reads them then.
SubCommand definePeriodCommand(CLI::App& parent)
{
    struct Words {
        std::string amplitudes = "10,45,90,135,170";
        std::string theta0s;
        std::string method = "exact";
        ModelText model;
        std::string h = shortestDecimal(defaultModel().stepSize);
        std::string tol = shortestDecimal(defaultModel().tolerance.relative);
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* period =
        parent.add_subcommand("period", "measured, exact and small-angle period per amplitude");
    CLI::Option* amplitudes =
        period->add_option("--amplitude", words->amplitudes,
                           "start angles in degrees from the HANGING position, comma-separated")
            ->type_name("LIST")
            ->capture_default_str();
    CLI::Option* theta0s =
        period->add_option("--theta0", words->theta0s, "or the start angles in degrees from the upward vertical")
            ->type_name("LIST");
    // Only one of the two lists may be given. When --theta0 is empty, --amplitude is read, falling
    // back to its default list.
    amplitudes->excludes(theta0s);
    period->add_option("--method", words->method,
                       "method that measures the period, or exact: " + methodNames("exact"))
        ->capture_default_str()
        ->type_name("NAME|exact");
    period->add_option("--h", words->h, "output step in s")->type_name("SECONDS")->capture_default_str();
    period->add_option("--tol", words->tol, "dopri5's tolerance")->type_name("TOL")->capture_default_str();
    addModel(period, words->model, false, false);
    period->add_option("--svg", words->svg, "plot the periods against the amplitude to FILE (SVG)")
        ->type_name("FILE");
    return {period, [words, period]() -> CommandAction {
                PeriodOptions o;
                o.amplitudes = words->theta0s.empty() ? amplitudeList("--amplitude", words->amplitudes, false)
                                                      : amplitudeList("--theta0", words->theta0s, true);
                // With "exact" allowed, method() returns nullptr for that word, which selects the
                // exact motion; `o.method` then keeps its default and is not used for measuring.
                const MethodInfo* m = method(words->method, "exact");
                o.exact = m == nullptr;
                if (m)
                    o.method = m->method;
                o.h = positive("--h", words->h, maxStepSize, " s");
                o.tolerance = tolerance(words->tol);
                o.model = model(words->model);
                // Read only when --svg was given; the false argument refuses "-" as the file name.
                if (period->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                // The checked options are captured by value, so the action does not depend on
                // `words` any more.
                return [o](const CommandOutput& io) { return periodCommand(o, io); };
            }};
}
