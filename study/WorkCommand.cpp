#include "study/WorkCommand.h"

#include "pendulum/TrueMotion.h"
#include "pendulum/MethodRun.h"
#include "output/OutputFile.h"
#include "study/Plot.h"
#include "study/TextTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

int workCommand(const WorkOptions& o)
{
    TrueMotion exact(o.model.start().angle, o.model.params());
    std::printf("work against precision: global error |theta(T) - theta_exact(T)| at T = %g s from amplitude %g "
                "deg at rest, against the force evaluations a(theta) it took (Newton's iterations and rejected "
                "steps included)\n",
                o.time, o.model.amplitude.degrees);
    if (exact.isReference())
        std::printf("%s\n", exact.description());

    Chart chart;
    chart.title = format("Work against precision at T = %g s, amplitude %g°", o.time, o.model.amplitude.degrees);
    chart.x = {"force evaluations", true};
    chart.y = {"error |θ − θ exact| (rad)", true};
    const MethodInfo* cheapest = nullptr;
    long cheapestCost = 0;
    for (Method m : o.methods) {
        const MethodInfo& info = methodInfo(m);
        const std::vector<WorkPoint> points = workOf(m, o, exact);
        std::printf("\n%s (%s)\n", info.name, info.title);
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
        table.print(stdout);
        chart.series.push_back(series);
    }
    std::printf("\n");
    if (cheapest)
        std::printf("cheapest to %g rad: %s, %ld force evaluations\n", o.target, cheapest->name, cheapestCost);
    else
        std::printf("cheapest to %g rad: none of these runs reached it\n", o.target);

    if (!o.svg.empty()) {
        const std::string problem = writeOutputText(o.svg, renderCharts({chart}));
        if (!problem.empty()) {
            std::fprintf(stderr, "pendulum-study work: %s\n", problem.c_str());
            return 1;
        }
    }
    const std::string lost = finishStandardOutput();
    if (!lost.empty()) {
        std::fprintf(stderr, "pendulum-study work: cannot write to standard output: %s\n", lost.c_str());
        return 1;
    }
    return 0;
}
