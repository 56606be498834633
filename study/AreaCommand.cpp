#include "study/AreaCommand.h"

#include "pendulum/MethodLooks.h"
#include "pendulum/MethodRun.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/Progress.h"
#include "study/TextTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long tableRows = 10;
constexpr long plotPoints = 1000;  // per method, evenly spaced in steps

// sign * e^ln to `digits` significant digits, also where the number itself is below the smallest
// double (a factor of e^-1000 after 2000 s of friction b = 0.5): its decimal exponent and mantissa
// come from ln directly.
std::string fromLogarithm(double ln, int sign, int digits)
{
    if (sign == 0)
        return "0";
    if (!std::isfinite(ln))
        return ln > 0.0 ? (sign > 0 ? "inf" : "-inf") : std::isnan(ln) ? "nan" : "0";
    if (ln > std::log(std::numeric_limits<double>::min()) && ln < std::log(std::numeric_limits<double>::max()))
        return format("%.*g", digits, sign * std::exp(ln));
    const double decimal = ln / std::log(10.0);
    double exponent = std::floor(decimal);
    std::string mantissa = format("%.*f", digits - 1, std::pow(10.0, decimal - exponent));
    if (mantissa.rfind("10", 0) == 0) {  // rounded up to the next power of ten
        exponent += 1.0;
        mantissa = format("%.*f", digits - 1, 1.0);
    }
    return format("%s%se%+.0f", sign < 0 ? "-" : "", mantissa.c_str(), exponent);
}

// What the table, the last lines and the plot show of a run: its factor, or with friction its
// factor divided by the exact flow's e^(-b t), as a logarithm and a sign.
double shownLogarithm(const MethodRun& run, bool relative)
{
    return run.logAreaFactor() + (relative ? run.params().damping * run.time() : 0.0);
}

std::string shown(const MethodRun& run, bool relative, int digits)
{
    return fromLogarithm(shownLogarithm(run, relative), run.areaFactorSign(), digits);
}

// The chart of every method's factor against time (with friction, divided by e^(-b t)); a
// logarithmic axis while every factor stays positive (a step so large that it folds phase space
// over gives a negative one).
Chart areaChart(const std::vector<MethodRun>& runs, const std::vector<std::vector<std::pair<double, double>>>& points,
                const AreaOptions& o)
{
    const bool relative = o.model.damping > 0.0;
    Chart chart;
    chart.title = format("Phase-space area: h = %g s, amplitude %g°", o.stepping.h, o.model.amplitude.degrees) +
                  o.model.titleForces();
    chart.x = {"time t (s)", false};
    bool positive = true;
    for (const auto& series : points)
        for (const auto& p : series)
            positive = positive && p.second > 0.0;
    chart.y = {relative ? "area factor ÷ e^(−b t), the exact flow's" : "area factor (product of the steps' det J)",
               positive};
    std::vector<Method> methods;
    for (const MethodRun& run : runs)
        methods.push_back(run.method());
    const std::vector<MethodLook> looks = looksFor(methods);
    for (size_t i = 0; i < runs.size(); ++i) {
        chart.series.push_back({runs[i].info().title, looks[i].colour, points[i]});
        chart.series.back().pattern = looks[i].pattern;
        if (runs[i].stopped())
            chart.series.back().label += ", " + runs[i].stopMessage();
    }
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    PlotSeries exact{relative ? "exact flow: e^(−b t), 1 against itself" : "exact flow: 1", 0x000000,
                     {{0.0, 1.0}, {duration, 1.0}}};
    exact.pattern.dash = Dash::dashed;
    exact.opacity = 0.5;
    chart.series.push_back(exact);
    return chart;
}

}  // namespace

int areaCommand(const AreaOptions& o, const CommandOutput& io)
{
    PlotFile plot(o.svg, "area");
    if (!plot.open(io))
        return 1;
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    std::vector<MethodRun> runs;
    for (Method m : o.methods) {
        runs.emplace_back(m, params, start, o.stepping.h, o.stepping.tolerance);
        runs.back().trackArea(true);
    }
    // The exact flow's factor: 1 without friction (Liouville), e^(-b t) with it, whatever the drive;
    // with friction every factor is shown divided by it, so that 1 still means "as the exact flow".
    const double b = params.damping;
    const bool relative = b > 0.0;
    std::fprintf(io.out, "phase-space area: the product of every step's Jacobian determinant, %ld steps of h = %g s from "
                "amplitude %g deg at rest; the exact flow keeps %s\n",
                o.stepping.steps, o.stepping.h, o.model.amplitude.degrees, relative ? "e^(-b t) (column exact flow)" : "1");
    if (relative)
        std::fprintf(io.out, "friction b = %g 1/s: each method's factor divided by the exact flow's e^(-b t), so 1 is a "
                     "method that shrinks area as the exact flow does\n",
                     b);
    std::fprintf(io.out, "\n");

    std::vector<std::string> headings{"t (s)"};
    if (relative)
        headings.emplace_back("exact flow");
    for (const MethodRun& run : runs)
        headings.emplace_back(run.info().name + std::string(relative ? " / exact" : ""));
    TextTable table(headings);
    std::vector<std::vector<std::pair<double, double>>> points(runs.size());
    const long rowEvery = std::max(1L, o.stepping.steps / tableRows);
    const long plotEvery = std::max(1L, o.stepping.steps / plotPoints);
    for (size_t i = 0; i < runs.size(); ++i)
        points[i].emplace_back(0.0, 1.0);
    Progress progress(io, "area", static_cast<double>(o.stepping.steps) * static_cast<double>(runs.size()));
    for (long k = 1; k <= o.stepping.steps; ++k) {
        for (MethodRun& run : runs)
            run.step();
        progress.advance(static_cast<double>(runs.size()));
        const bool last = k == o.stepping.steps;
        if (k % plotEvery == 0 || last)
            for (size_t i = 0; i < runs.size(); ++i) {
                if (runs[i].stopped())
                    continue;
                const double v = runs[i].areaFactorSign() * std::exp(shownLogarithm(runs[i], relative));
                if (v != 0.0 || runs[i].areaFactorSign() == 0)  // below the smallest double: not drawn
                    points[i].emplace_back(runs[i].time(), v);
            }
        if (k % rowEvery == 0 || last) {
            const double t = static_cast<double>(k) * o.stepping.h;
            std::vector<std::string> row{format("%.6g", t)};
            if (relative)
                row.push_back(fromLogarithm(-b * t, 1, 12));
            for (const MethodRun& run : runs)
                row.push_back(run.stopped() ? "-" : shown(run, relative, 12));
            table.add(row);
        }
    }
    progress.finish();
    table.print(io.out);
    std::fprintf(io.out, "\n");
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    if (relative)
        std::fprintf(io.out, "exact flow e^(-b t) = %s at t = %g s; the factors below are divided by it\n",
                     fromLogarithm(-b * duration, 1, 17).c_str(), duration);
    for (const MethodRun& run : runs)
        std::fprintf(io.out, "area %s %s\n", run.info().name,
                     run.stopped() ? run.stopMessage().c_str() : shown(run, relative, 17).c_str());

    return plot.write({areaChart(runs, points, o)}, io);
}
SubCommand defineAreaCommand(CLI::App& parent)
{
    struct Words {
        std::string method;
        ModelText model;
        SteppingText stepping;
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* area =
        parent.add_subcommand("area", "phase-space area kept by each method: the product of its steps' det J");
    addMethodChoice(area, words->method);
    addStepping(area, words->stepping);
    addModel(area, words->model, true, false);
    addForces(area, words->model);
    area->add_option("--svg", words->svg, "plot the area factors against time to FILE (SVG)")->type_name("FILE");
    area->footer("Ends with one line per method: area <method> <factor after the run>; with friction the factor "
                 "divided by the exact flow's e^(-b t) (1 for a method that shrinks area as the exact flow does).");
    return {area, [words, area]() -> CommandAction {
                AreaOptions o;
                o.methods = methods(words->method);
                o.stepping = stepping(words->stepping);
                o.model = model(words->model);
                if (area->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return areaCommand(o, io); };
            }};
}
