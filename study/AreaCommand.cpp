#include "study/AreaCommand.h"

#include "pendulum/MethodRun.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/TextTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long tableRows = 10;
constexpr long plotPoints = 1000;  // per method, evenly spaced in steps

// The chart of every method's factor against time; a logarithmic axis while every factor stays
// positive (a step so large that it folds phase space over gives a negative one).
Chart areaChart(const std::vector<MethodRun>& runs, const std::vector<std::vector<std::pair<double, double>>>& points,
                const AreaOptions& o)
{
    Chart chart;
    chart.title = format("Phase-space area: h = %g s, amplitude %g°", o.stepping.h, o.model.amplitude.degrees);
    chart.x = {"time t (s)", false};
    bool positive = true;
    for (const auto& series : points)
        for (const auto& p : series)
            positive = positive && p.second > 0.0;
    chart.y = {"area factor (product of the steps' det J)", positive};
    for (size_t i = 0; i < runs.size(); ++i) {
        const MethodInfo& info = runs[i].info();
        chart.series.push_back({info.title, info.colour, points[i]});
        if (runs[i].stopped())
            chart.series.back().label += ", " + runs[i].stopMessage();
    }
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    PlotSeries exact{"exact flow: 1", 0x000000, {{0.0, 1.0}, {duration, 1.0}}};
    if (o.model.damping > 0.0) {
        exact.label = "exact flow: e^(−b t)";
        exact.points.clear();
        for (int i = 0; i <= 100; ++i) {
            const double t = duration * i / 100.0;
            exact.points.emplace_back(t, std::exp(-o.model.damping * t));
        }
    }
    exact.dashed = true;
    exact.opacity = 0.5;
    chart.series.push_back(exact);
    return chart;
}

}  // namespace

int areaCommand(const AreaOptions& o, const CommandOutput& io)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    std::vector<MethodRun> runs;
    for (Method m : o.methods) {
        runs.emplace_back(m, params, start, o.stepping.h, o.stepping.tolerance);
        runs.back().trackArea(true);
    }
    // The exact flow's factor: 1 without friction (Liouville), e^(-b t) with it, whatever the drive.
    const double b = params.damping;
    std::fprintf(io.out, "phase-space area: the product of every step's Jacobian determinant, %ld steps of h = %g s from "
                "amplitude %g deg at rest; the exact flow keeps %s\n\n",
                o.stepping.steps, o.stepping.h, o.model.amplitude.degrees, b > 0.0 ? "e^(-b t) (column exact)" : "1");

    std::vector<std::string> headings{"t (s)"};
    if (b > 0.0)
        headings.emplace_back("exact");
    for (const MethodRun& run : runs)
        headings.emplace_back(run.info().name);
    TextTable table(headings);
    std::vector<std::vector<std::pair<double, double>>> points(runs.size());
    const long rowEvery = std::max(1L, o.stepping.steps / tableRows);
    const long plotEvery = std::max(1L, o.stepping.steps / plotPoints);
    for (size_t i = 0; i < runs.size(); ++i)
        points[i].emplace_back(0.0, 1.0);
    for (long k = 1; k <= o.stepping.steps; ++k) {
        for (MethodRun& run : runs)
            run.step();
        const bool last = k == o.stepping.steps;
        if (k % plotEvery == 0 || last)
            for (size_t i = 0; i < runs.size(); ++i)
                if (!runs[i].stopped())
                    points[i].emplace_back(runs[i].time(), runs[i].areaFactor());
        if (k % rowEvery == 0 || last) {
            const double t = static_cast<double>(k) * o.stepping.h;
            std::vector<std::string> row{format("%.6g", t)};
            if (b > 0.0)
                row.push_back(format("%.12g", std::exp(-b * t)));
            for (const MethodRun& run : runs)
                row.push_back(run.stopped() ? "-" : format("%.12g", run.areaFactor()));
            table.add(row);
        }
    }
    table.print(io.out);
    std::fprintf(io.out, "\n");
    if (b > 0.0)
        std::fprintf(io.out, "exact flow %.17g\n", std::exp(-b * static_cast<double>(o.stepping.steps) * o.stepping.h));
    for (const MethodRun& run : runs)
        if (run.stopped())
            std::fprintf(io.out, "area %s %s\n", run.info().name, run.stopMessage().c_str());
        else
            std::fprintf(io.out, "area %s %.17g\n", run.info().name, run.areaFactor());

    return writePlot(o.svg, {areaChart(runs, points, o)}, "area", io);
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
    area->footer("Ends with one line per method: area <method> <factor after the run>.");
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
