#include "study/WorkCommand.h"

#include "pendulum/MethodRun.h"
#include "pendulum/TrueMotion.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/TextTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The adaptive method's tolerances: 1e-3, then one decade tighter per halving, down to this.
constexpr double loosestTolerance = 1e-3;
constexpr double tightestTolerance = 1e-13;

struct WorkPoint {
    double size;  // step h (s), or the tolerance
    long forceEvaluations;
    long newtonIterations;
    double error;  // |theta(T) - theta_exact(T)|, rad
};

WorkPoint measure(const MethodRun& run, double size, TrueMotion& exact)
{
    return {size, run.forceEvaluations(), run.newtonIterations(),
            std::fabs(run.state().angle - exact.at(run.time()).angle)};
}

std::vector<WorkPoint> workOf(Method method, const WorkOptions& o, TrueMotion& exact)
{
    std::vector<WorkPoint> points;
    for (int k = 0; k <= o.halvings; ++k) {
        if (methodInfo(method).adaptive) {
            const double tol = loosestTolerance * std::pow(10.0, -k);
            if (tol < tightestTolerance * 0.99)
                break;
            MethodRun run(method, o.model.params(), o.model.start(), o.time, {tol, tol});
            run.step();
            points.push_back(measure(run, tol, exact));
        } else {
            const double h = o.h0 / std::ldexp(1.0, k);
            const long steps = std::max(1L, std::lround(o.time / h));
            MethodRun run(method, o.model.params(), o.model.start(), h);
            for (long i = 0; i < steps; ++i)
                run.step();
            points.push_back(measure(run, h, exact));
        }
    }
    return points;
}

}  // namespace

int workCommand(const WorkOptions& o, const CommandOutput& io)
{
    TrueMotion exact(o.model.start().angle, o.model.params());
    std::fprintf(io.out, "work against precision: global error |theta(T) - theta_exact(T)| at T = %g s from amplitude %g "
                "deg at rest, against the force evaluations a(theta) it took (Newton's iterations and rejected "
                "steps included)\n",
                o.time, o.model.amplitude.degrees);
    if (exact.isReference())
        std::fprintf(io.out, "%s\n", exact.description());

    Chart chart;
    chart.title = format("Work against precision at T = %g s, amplitude %g°", o.time, o.model.amplitude.degrees);
    chart.x = {"force evaluations", true};
    chart.y = {"error |θ − θ exact| (rad)", true};
    const MethodInfo* cheapest = nullptr;
    long cheapestCost = 0;
    for (Method m : o.methods) {
        const MethodInfo& info = methodInfo(m);
        const std::vector<WorkPoint> points = workOf(m, o, exact);
        std::fprintf(io.out, "\n%s (%s)\n", info.name, info.title);
        TextTable table({info.adaptive ? "tolerance" : "h (s)", "force evaluations", "Newton iterations",
                         "error (rad)"});
        PlotSeries series{info.title, info.colour, {}};
        series.markers = true;
        for (const WorkPoint& p : points) {
            table.add({format("%.6g", p.size), format("%ld", p.forceEvaluations), format("%ld", p.newtonIterations),
                       format("%.3e", p.error)});
            if (p.error > 0.0 && std::isfinite(p.error))
                series.points.emplace_back(static_cast<double>(p.forceEvaluations), p.error);
            if (p.error <= o.target && (!cheapest || p.forceEvaluations < cheapestCost)) {
                cheapest = &info;
                cheapestCost = p.forceEvaluations;
            }
        }
        table.print(io.out);
        chart.series.push_back(series);
    }
    std::fprintf(io.out, "\n");
    if (cheapest)
        std::fprintf(io.out, "cheapest to %g rad: %s, %ld force evaluations\n", o.target, cheapest->name, cheapestCost);
    else
        std::fprintf(io.out, "cheapest to %g rad: none of these runs reached it\n", o.target);

    return writePlot(o.svg, {chart}, "work", io);
}

SubCommand defineWorkCommand(CLI::App& parent)
{
    struct Words {
        std::string method = "all";
        ModelText model;
        LadderText ladder;
        std::string target = "1e-6";
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* work = parent.add_subcommand("work", "global error against force evaluations, per method");
    work->add_option("--method", words->method, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    addLadder(work, words->ladder);
    work->add_option("--target", words->target, "name the cheapest method to reach this error, in rad")
        ->type_name("RAD")
        ->capture_default_str();
    addModel(work, words->model, true, false);
    addForces(work, words->model);
    work->add_option("--svg", words->svg, "log-log plot of error against force evaluations to FILE (SVG)")
        ->type_name("FILE");
    work->footer("dopri5 is run at tolerances 1e-3, 1e-4, ... one per halving, down to 1e-13.");
    return {work, [words, work]() -> CommandAction {
                WorkOptions o;
                o.methods = methods(words->method);
                const Ladder l = ladder(words->ladder);
                o.time = l.time;
                o.h0 = l.h0;
                o.halvings = l.halvings;
                o.target = positive("--target", words->target, 1e3, " rad");
                o.model = model(words->model);
                if (work->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return workCommand(o, io); };
            }};
}
