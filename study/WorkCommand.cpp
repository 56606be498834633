/*
 * Implements the work sub-command. For each chosen method, workOf runs every ladder rung to T and
 * measure records force evaluations, Newton iterations and the final angle error against the true
 * motion. workCommand then prints one table per method, names the cheapest run within the target
 * and writes a log-log chart. defineWorkCommand binds the option strings, and after parsing it
 * checks them into a WorkOptions captured by the action. The Progress line is sized by
 * Ladder::totalSteps and advanced once per output step.
 */
#include "study/WorkCommand.h"

#include "pendulum/MethodLooks.h"
#include "pendulum/MethodRun.h"
#include "pendulum/TrueMotion.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/Progress.h"
#include "study/TextTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WorkPoint {
    double size;  // step h (s), or the tolerance
    long forceEvaluations;
    long newtonIterations;
    double error;  // |theta(T) - theta_exact(T)|, rad
    std::string stopped;  // "blew up at t = ... s": no error to show
};

WorkPoint measure(const MethodRun& run, double size, TrueMotion& exact)
{
    // A blown-up run has no angle to compare, so its error is NaN and its stop message fills the
    // table cell. Because comparisons with NaN are false, it also stays off the chart and out of
    // the cheapest search.
    if (run.stopped())
        return {size, run.forceEvaluations(), run.newtonIterations(), NAN, run.stopMessage()};
    return {size, run.forceEvaluations(), run.newtonIterations(),
            std::fabs(run.state().angle - exact.at(run.time()).angle), ""};
}

// The adaptive method runs at the output step everything else runs at, as convergence has it.
std::vector<WorkPoint> workOf(Method method, const WorkOptions& o, TrueMotion& exact, Progress& progress)
{
    std::vector<WorkPoint> points;
    const bool adaptive = methodInfo(method).adaptive;
    for (int k = 0; k <= o.ladder.halvings; ++k) {
        const double tol = o.ladder.tolerance(k);
        // The tolerance falls tenfold per rung, so once it is 0 every later rung is 0 as well, and
        // the loop can end.
        if (adaptive && tol == 0.0)
            break;
        // The rung's tolerance serves as both the relative and the absolute tolerance; fixed-step
        // runs take the rung's own step.
        MethodRun run = adaptive ? MethodRun(method, o.model.params(), o.model.start(), o.ladder.adaptiveStep(), {tol, tol})
                                 : MethodRun(method, o.model.params(), o.model.start(), o.ladder.step(k));
        const long steps = adaptive ? o.ladder.adaptiveSteps() : o.ladder.steps(k);
        // Each output step advances progress once, matching the count totalSteps gave; a run that
        // stops early leaves its remaining steps uncounted.
        for (long i = 0; i < steps && !run.stopped(); ++i) {
            run.step();
            progress.advance();
        }
        // The table's first column holds the tolerance for the adaptive method and the step for
        // the others.
        points.push_back(measure(run, adaptive ? tol : o.ladder.step(k), exact));
    }
    return points;
}

}  // namespace

int workCommand(const WorkOptions& o, const CommandOutput& io)
{
    PlotFile plot(o.svg, "work");
    if (!plot.open(io))
        return 1;
    // The true motion is built once from the start angle and shared by every method's
    // measurements.
    TrueMotion exact(o.model.start().angle, o.model.params());
    const std::string truth = exact.kind();
    std::fprintf(io.out, "work against precision: global error |theta(T) - theta_%s(T)| at T = %g s from amplitude %g "
                "deg at rest, against the force evaluations a(theta) it took (Newton's iterations and rejected "
                "steps included)\n",
                truth.c_str(), o.ladder.time, o.model.amplitude.degrees);
    if (exact.isReference())
        std::fprintf(io.out, "%s\n", exact.description());

    Chart chart;
    chart.title = format("Work against precision at T = %g s, amplitude %g°", o.ladder.time, o.model.amplitude.degrees) +
                  o.model.titleForces();
    chart.x = {"force evaluations", true};
    chart.y = {"error |θ − θ " + truth + "| (rad)", true};
    Progress progress(io, "work", o.ladder.totalSteps(o.methods));
    const MethodInfo* cheapest = nullptr;
    long cheapestCost = 0;
    for (Method m : o.methods) {
        const MethodInfo& info = methodInfo(m);
        const std::vector<WorkPoint> points = workOf(m, o, exact, progress);
        progress.finish();  // a table is printed on a clean line
        std::fprintf(io.out, "\n%s (%s)\n", info.name, info.title);
        TextTable table({info.adaptive ? "tolerance" : "h (s)", "force evaluations", "Newton iterations",
                         "error (rad)"});
        const MethodLook look = lookOf(m, o.methods);
        PlotSeries series{info.title, look.colour, {}};
        series.pattern = look.pattern;
        series.markers = true;
        for (const WorkPoint& p : points) {
            table.add({format("%.6g", p.size), format("%ld", p.forceEvaluations), format("%ld", p.newtonIterations),
                       p.stopped.empty() ? format("%.3e", p.error) : p.stopped});
            // Log axes cannot show zero, NaN or infinity, so such errors stay in the table but are
            // left off the chart.
            if (p.error > 0.0 && std::isfinite(p.error))
                series.points.emplace_back(static_cast<double>(p.forceEvaluations), p.error);
            // Only strictly fewer evaluations replace the current best, so on a tie the method
            // listed first keeps the title.
            if (p.error <= o.target && (!cheapest || p.forceEvaluations < cheapestCost)) {
                cheapest = &info;
                cheapestCost = p.forceEvaluations;
            }
        }
        table.print(io.out);
        chart.series.push_back(series);
        // A failed write ends the command with status 1 before any more runs.
        if (resultsLost(io.out, true))
            return 1;
    }
    std::fprintf(io.out, "\n");
    if (cheapest)
        std::fprintf(io.out, "cheapest to %g rad: %s, %ld force evaluations\n", o.target, cheapest->name, cheapestCost);
    else
        std::fprintf(io.out, "cheapest to %g rad: none of these runs reached it\n", o.target);

    // The chart is written only after every table; its result is the command's exit status.
    return plot.write({chart}, io);
}

SubCommand defineWorkCommand(CLI::App& parent)
{
    struct Words {
        std::string method;
        ModelText model;
        LadderText ladder;
        std::string target = "1e-6";
        std::string svg;
    };
    // The options write into fields of a shared Words, and the returned lambda holds the pointer,
    // so the parsed strings outlive this function.
    auto words = std::make_shared<Words>();
    CLI::App* work = parent.add_subcommand("work", "global error against force evaluations, per method");
    addMethodChoice(work, words->method);
    addLadder(work, words->ladder);
    work->add_option("--target", words->target, "name the cheapest method to reach this error, in rad")
        ->type_name("RAD")
        ->capture_default_str();
    addModel(work, words->model, true, false);
    addForces(work, words->model);
    work->add_option("--svg", words->svg, "log-log plot of error against force evaluations to FILE (SVG)")
        ->type_name("FILE");
    work->footer("dopri5 is run at tolerances 1e-3, 1e-4, ... one per halving, down to 1e-13.");
    // Checking and conversion wait until this lambda runs after parsing; it returns the action,
    // with the checked options copied in.
    return {work, [words, work]() -> CommandAction {
                WorkOptions o;
                o.methods = methods(words->method);
                o.ladder = ladder(words->ladder);
                o.target = positive("--target", words->target, 1e3, " rad");
                o.model = model(words->model);
                // count tells a given --svg from an absent one, so without the option no file is
                // named.
                if (work->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return workCommand(o, io); };
            }};
}
