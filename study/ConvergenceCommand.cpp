#include "study/ConvergenceCommand.h"

#include "pendulum/MethodLooks.h"
#include "pendulum/TrueMotion.h"
#include "pendulum/MethodRun.h"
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

// Errors this small are within reach of the round-off of thousands of steps: no slope is read
// from them.
constexpr double roundOffFloor = 1e-13;
constexpr unsigned referenceGrey = 0x666666;

struct Point {
    double size;   // step h (s), or dopri5's tolerance
    double error;  // rad
    long steps;    // output steps; for dopri5 its accepted steps
    long rejected = 0;
    bool fitted = false;
    std::string stopped = "";  // "blew up at t = ... s": no error, and no part of the fit
};

// Least-squares slope of log(error) against log(size) over the points marked fitted; NaN when
// fewer than two are.
double slope(const std::vector<Point>& points)
{
    double n = 0.0;
    double mx = 0.0;
    double my = 0.0;
    for (const Point& p : points)
        if (p.fitted) {
            n += 1.0;
            mx += std::log(p.size);
            my += std::log(p.error);
        }
    if (n < 2.0)
        return NAN;
    mx /= n;
    my /= n;
    double sxy = 0.0;
    double sxx = 0.0;
    for (const Point& p : points)
        if (p.fitted) {
            sxy += (std::log(p.size) - mx) * (std::log(p.error) - my);
            sxx += (std::log(p.size) - mx) * (std::log(p.size) - mx);
        }
    return sxy / sxx;
}

// Below this an error says nothing of the method: the round-off of thousands of steps, or against
// the reference solution its own error (it is kept to a tolerance of 1e-12).
double errorFloor(const TrueMotion& truth)
{
    return truth.isReference() ? 1e-10 : roundOffFloor;
}

// The coarsest steps may not yet be in the range where the error goes as h^p (forward Euler's
// growing energy can throw the swing over the top there), so the order is fitted to the finer half
// of the steps whose error stands above round-off.
void markFitted(std::vector<Point>& points, double floor)
{
    std::vector<Point*> usable;
    for (Point& p : points)
        if (p.error > floor && std::isfinite(p.error))
            usable.push_back(&p);
    const size_t count = std::max<size_t>(2, (usable.size() + 1) / 2);
    for (size_t i = usable.size() > count ? usable.size() - count : 0; i < usable.size(); ++i)
        usable[i]->fitted = true;
}

std::vector<Point> fixedStepErrors(Method method, const ConvergenceOptions& o, TrueMotion& exact, Progress& progress)
{
    std::vector<Point> points;
    for (int k = 0; k <= o.ladder.halvings; ++k) {
        const double h = o.ladder.step(k);
        const long steps = o.ladder.steps(k);
        MethodRun run(method, o.model.params(), o.model.start(), h);
        for (long i = 0; i < steps && !run.stopped(); ++i) {
            run.step();
            progress.advance();
        }
        points.push_back({h, std::fabs(run.state().angle - exact.at(run.time()).angle), steps});
        if (run.stopped()) {
            points.back().error = NAN;
            points.back().stopped = run.stopMessage();
        }
    }
    markFitted(points, errorFloor(exact));
    return points;
}

std::vector<Point> toleranceErrors(Method method, const ConvergenceOptions& o, TrueMotion& exact, Progress& progress)
{
    std::vector<Point> points;
    for (int k = 0; k <= o.ladder.halvings; ++k) {
        const double tol = o.ladder.tolerance(k);
        if (tol == 0.0)
            break;
        // at the output step everything else runs at: its own steps do not depend on it, and
        // the state at T comes from the continuous extension, as in the lab
        MethodRun run(method, o.model.params(), o.model.start(), o.ladder.adaptiveStep(), {tol, tol});
        const long steps = o.ladder.adaptiveSteps();
        for (long i = 0; i < steps; ++i) {
            run.step();
            progress.advance();
        }
        points.push_back({tol, std::fabs(run.state().angle - exact.at(run.time()).angle), run.adaptive().accepted(),
                          run.adaptive().rejected()});
    }
    markFitted(points, errorFloor(exact));
    return points;
}

void printFixed(std::FILE* out, const MethodInfo& info, const std::vector<Point>& points)
{
    std::fprintf(out, "%s (%s), theory: order %d\n", info.name, info.title, info.order);
    TextTable table({"h (s)", "steps", "error (rad)", "ratio", "local order", "fit"});
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        std::string ratio;
        std::string local;
        if (i > 0 && p.error > 0.0 && std::isfinite(points[i - 1].error)) {
            const double r = points[i - 1].error / p.error;
            ratio = format("%.3f", r);
            local = format("%.2f", std::log2(r));
        }
        table.add({format("%.6g", p.size), format("%ld", p.steps), p.stopped.empty() ? format("%.3e", p.error) : p.stopped,
                   ratio, local, p.fitted ? "*" : ""});
    }
    table.print(out);
    const double order = slope(points);
    if (std::isnan(order))
        std::fprintf(out, "order %s -\n", info.name);
    else
        std::fprintf(out, "order %s %.2f\n", info.name, order);
}

void printTolerance(std::FILE* out, const MethodInfo& info, const std::vector<Point>& points, double h)
{
    std::fprintf(out, "%s (%s), error against its tolerance (relative and absolute), at output steps of h = %g s\n",
                 info.name, info.title, h);
    TextTable table({"tolerance", "accepted", "rejected", "error (rad)", "error / tolerance", "fit"});
    for (const Point& p : points)
        table.add({format("%.0e", p.size), format("%ld", p.steps), format("%ld", p.rejected),
                   format("%.3e", p.error), format("%.2f", p.error / p.size), p.fitted ? "*" : ""});
    table.print(out);
    const double s = slope(points);
    if (std::isnan(s))
        std::fprintf(out, "slope %s -\n", info.name);
    else
        std::fprintf(out, "slope %s %.2f (error against tolerance)\n", info.name, s);
}

// The method's errors in its look among the methods of the run.
PlotSeries methodSeries(Method method, const std::vector<Method>& together, const std::vector<Point>& points)
{
    const MethodInfo& info = methodInfo(method);
    const MethodLook look = lookOf(method, together);
    PlotSeries s{info.title, look.colour, {}};
    s.pattern = look.pattern;
    s.markers = true;
    for (const Point& p : points)
        s.points.emplace_back(p.size, p.error);
    return s;
}

// A faint dashed line of slope p from the coarsest step to the finest, through (xHigh, yHigh), with
// its slope written at the fine end.
void addReference(Chart& chart, int p, double xLow, double xHigh, double yHigh)
{
    PlotSeries line{"", referenceGrey, {{xHigh, yHigh}, {xLow, yHigh * std::pow(xLow / xHigh, p)}}};
    line.pattern.dash = Dash::dashed;
    line.opacity = 0.5;
    line.width = 2.0;
    chart.series.push_back(line);
    chart.labels.push_back({xLow * 0.9, yHigh * std::pow(xLow / xHigh, p) * 0.4, "slope " + std::to_string(p)});
}

void addReferenceLegend(Chart& chart, const std::string& label)
{
    PlotSeries legend{label, referenceGrey, {}};
    legend.pattern.dash = Dash::dashed;
    legend.opacity = 0.5;
    legend.width = 2.0;
    chart.series.push_back(legend);
}

// Slopes 1, 2 and 4, each drawn a little below the first method of that order so that the eye can
// compare them; without such a method, through the middle of the errors.
void addStepReferences(Chart& chart, const ConvergenceOptions& o,
                       const std::vector<std::pair<Method, std::vector<Point>>>& results)
{
    const double xHigh = o.ladder.step(0);
    const double xLow = o.ladder.step(o.ladder.halvings);
    double lo = INFINITY;
    double hi = 0.0;
    for (const auto& [m, points] : results)
        for (const Point& p : points)
            if (p.error > roundOffFloor) {
                lo = std::min(lo, p.error);
                hi = std::max(hi, p.error);
            }
    for (int order : {1, 2, 4}) {
        double anchor = INFINITY;
        for (const auto& [m, points] : results)
            if (methodInfo(m).order == order && points.back().error > 0.0) {
                // the line through the method's finest point, carried back to the coarsest step
                const Point& fine = points.back();
                anchor = std::min(anchor, fine.error * std::pow(xHigh / fine.size, order));
            }
        if (std::isfinite(anchor))
            anchor /= 3.0;  // a little below the lowest method of this order
        else
            anchor = std::isfinite(lo) ? std::sqrt(lo * hi) : 1e-6;
        addReference(chart, order, xLow, xHigh, anchor);
    }
    addReferenceLegend(chart, "slopes 1, 2 and 4");
}

}  // namespace

int convergenceCommand(const ConvergenceOptions& o, const CommandOutput& io)
{
    PlotFile plot(o.svg, "convergence");
    if (!plot.open(io))
        return 1;
    TrueMotion exact(o.model.start().angle, o.model.params());
    const std::string truth = exact.kind();
    std::fprintf(io.out, "global error |theta(T) - theta_%s(T)| at T = %g s from amplitude %g deg at rest; the order "
                "is fitted to the rows marked *\n",
                truth.c_str(), o.ladder.time, o.model.amplitude.degrees);
    if (exact.isReference())
        std::fprintf(io.out, "theta_%s: %s\n", truth.c_str(), exact.description());

    std::vector<Chart> charts;
    Chart steps;
    steps.title = format("Convergence: error at T = %g s, amplitude %g°", o.ladder.time, o.model.amplitude.degrees) +
                  o.model.titleForces();
    steps.x = {"step h (s)", true};
    steps.y = {"error |θ − θ " + truth + "| (rad)", true};
    Chart tolerances;
    tolerances.title = format("Dormand–Prince 5(4): error at T = %g s, amplitude %g°, h = %g s", o.ladder.time,
                              o.model.amplitude.degrees, o.ladder.adaptiveStep()) +
                       o.model.titleForces();
    tolerances.x = {"tolerance (relative and absolute)", true};
    tolerances.y = steps.y;

    Progress progress(io, "convergence", o.ladder.totalSteps(o.methods));
    std::vector<std::pair<Method, std::vector<Point>>> fixed;
    std::vector<Point> adaptive;
    for (Method m : o.methods) {
        const MethodInfo& info = methodInfo(m);
        if (info.adaptive) {
            adaptive = toleranceErrors(m, o, exact, progress);
            progress.finish();  // a table is printed on a clean line
            std::fprintf(io.out, "\n");
            printTolerance(io.out, info, adaptive, o.ladder.adaptiveStep());
            tolerances.series.push_back(methodSeries(m, o.methods, adaptive));
        } else {
            fixed.emplace_back(m, fixedStepErrors(m, o, exact, progress));
            progress.finish();
            std::fprintf(io.out, "\n");
            printFixed(io.out, info, fixed.back().second);
            steps.series.push_back(methodSeries(m, o.methods, fixed.back().second));
        }
        if (resultsLost(io.out, true))
            return 1;
    }

    if (!o.svg.empty()) {
        if (!fixed.empty()) {
            addStepReferences(steps, o, fixed);
            charts.push_back(steps);
        }
        if (!adaptive.empty()) {
            // the line on which the error equals the tolerance
            addReference(tolerances, 1, adaptive.back().size, adaptive.front().size, adaptive.front().size);
            tolerances.labels.clear();
            addReferenceLegend(tolerances, "error = tolerance");
            charts.push_back(tolerances);
        }
    }
    progress.finish();
    return plot.write(charts, io);
}

SubCommand defineConvergenceCommand(CLI::App& parent)
{
    struct Words {
        std::string method;
        ModelText model;
        LadderText ladder;
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* convergence =
        parent.add_subcommand("convergence", "global error against step size, and the fitted order");
    addMethodChoice(convergence, words->method);
    addLadder(convergence, words->ladder);
    addModel(convergence, words->model, true, false);
    addForces(convergence, words->model);
    convergence->add_option("--svg", words->svg, "log-log plot of error against step to FILE (SVG)")
        ->type_name("FILE");
    convergence->footer("dopri5 is measured against its tolerance instead: 1e-3, 1e-4, ... one per "
                        "halving, down to 1e-13, at the output step of 0.02 s (its own steps do not depend on it).");
    return {convergence, [words, convergence]() -> CommandAction {
                ConvergenceOptions o;
                o.methods = methods(words->method);
                o.ladder = ladder(words->ladder);
                o.model = model(words->model);
                if (convergence->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return convergenceCommand(o, io); };
            }};
}
