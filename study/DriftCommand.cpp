#include "study/DriftCommand.h"

#include "chart/ColumnThinner.h"
#include "pendulum/EnergyBehaviour.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodLooks.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/Progress.h"
#include "study/TextTable.h"
#include "study/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Plot points kept per stretch of time: the lowest and highest value in their order, so a band
// drawn from a hundred million steps still looks like the band.
class ThinPoints {
public:
    ThinPoints(double duration, long bins) : duration(duration), bins(bins) {}

    void add(double t, double v) { thinner.add(chart::columnOf(t, 0.0, duration, bins), t, v); }

    std::vector<std::pair<double, double>> points() const
    {
        std::vector<std::pair<double, double>> out;
        for (const chart::ColumnPoint& p : thinner.points())
            out.emplace_back(p.x, p.y);
        return out;
    }

private:
    double duration;
    long bins;
    chart::ColumnThinner thinner;
};

struct DriftResult {
    Method method;
    double startEnergy = 0.0;
    double finalEnergy = 0.0;
    double finalReferenceEnergy = 0.0;  // with friction or a drive
    EnergyBehaviour behaviour;
    std::string stopped;  // "blew up at t = ... s" when the run stopped, else empty
    std::string stopCause;
    std::vector<std::pair<double, double>> signedPoints;    // (t, relative error)
    std::vector<std::pair<double, double>> envelopePoints;  // (t, largest |relative error| so far)
};

// Without friction and drive the energy is conserved, and a method's error is its energy against
// the start's, (E - E0) / E0. With either, the true motion's energy changes too, and what a method
// adds to that change is measured against the reference's energy at the same time:
// (E - E_ref) / E_ref. The share of E_ref rather than of E0, because under friction the swing's
// energy falls by orders of magnitude over a long run, and an error in the share of E0 would fade
// with it however the method treats it: backward Euler's extra loss would look like a rise back
// to zero. EnergyBehaviour judges the run from these errors.
DriftResult measure(Method method, const DriftOptions& o, double period, bool keepPoints, Progress& progress)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    const bool reference = !params.conservative();
    const double e0 = swingEnergies(start, params, o.model.mass).total;
    DriftResult r{method, e0, e0, e0, EnergyBehaviour(duration, period, e0, reference), {}, {}, {}, {}};
    TrueMotion truth(start.angle, params);
    ThinPoints signedThin(duration, 1500);
    ThinPoints envelopeThin(duration, 1500);
    double envelope = 0.0;
    MethodRun run(method, params, start, o.stepping.h, o.stepping.tolerance);
    walk(run, o.stepping.steps, [&](double t, const PendulumState& s) {
        r.finalEnergy = swingEnergies(s, params, o.model.mass).total;
        if (reference)
            r.finalReferenceEnergy = swingEnergies(truth.at(t), params, o.model.mass).total;
        const double relative = r.behaviour.add(t, r.finalEnergy, r.finalReferenceEnergy);
        if (keepPoints && !std::isnan(relative)) {
            envelope = std::max(envelope, std::fabs(relative));
            signedThin.add(t, relative);
            envelopeThin.add(t, envelope);
        }
    }, [&] {
        progress.advance();
        return false;
    });
    if (keepPoints) {
        r.signedPoints = signedThin.points();
        r.envelopePoints = envelopeThin.points();
    }
    if (run.stopped()) {
        r.stopped = run.stopMessage();
        r.stopCause = run.stopCause();
    }
    return r;
}

Chart driftChart(const std::vector<DriftResult>& results, const DriftOptions& o, double duration)
{
    Chart chart;
    const bool reference = !o.model.params().conservative();
    chart.title = format("Energy error%s, h = %g s, amplitude %g°, %g s", reference ? " against the reference" : "",
                         o.stepping.h, o.model.amplitude.degrees, duration) +
                  o.model.titleForces();
    chart.x.label = "time t (s)";
    chart.x.min = 0.0;
    chart.x.max = duration;
    if (results.size() == 1) {
        // one method: the signed error, its swings and its trend as they are
        chart.y.label = reference ? "relative energy error (E − E_ref) / E_ref" : "relative energy error (E − E₀) / E₀";
        const MethodInfo& info = methodInfo(results[0].method);
        const MethodLook look = lookOf(results[0].method, {results[0].method});
        chart.series.push_back({info.title, look.colour, results[0].signedPoints});
        chart.series.back().pattern = look.pattern;
        chart.series.back().width = 1.8;
        if (!results[0].stopped.empty())
            chart.series.back().label += ", " + results[0].stopped;
        return chart;
    }
    // several methods: their errors lie decades apart, so the largest error so far on a log axis
    chart.y.label = reference ? "largest |E − E_ref| / E_ref so far" : "largest |E − E₀| / E₀ so far";
    chart.y.logarithmic = true;
    double floor = INFINITY;
    std::vector<Method> methods;
    for (const DriftResult& r : results)
        methods.push_back(r.method);
    for (const DriftResult& r : results) {
        const MethodInfo& info = methodInfo(r.method);
        const MethodLook look = lookOf(r.method, methods);
        chart.series.push_back({info.title, look.colour, r.envelopePoints});
        chart.series.back().pattern = look.pattern;
        if (!r.stopped.empty())
            chart.series.back().label += ", " + r.stopped;
        // the bottom of the axis: the smallest error once the first hundredth of the run is over
        for (const auto& [t, v] : r.envelopePoints)
            if (t >= duration / 100.0 && v > 0.0) {
                floor = std::min(floor, v);
                break;
            }
    }
    if (std::isfinite(floor))
        chart.y.min = std::pow(10.0, std::floor(std::log10(floor)));
    return chart;
}

}  // namespace

int driftCommand(const DriftOptions& o, const CommandOutput& io)
{
    PlotFile plot(o.svg, "drift");
    if (!plot.open(io))
        return 1;
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    const double period = ExactMotion(o.model.start().angle, o.model.params()).period();
    const bool reference = !o.model.params().conservative();
    std::vector<DriftResult> results;
    {
        Progress progress(io, "drift", static_cast<double>(o.methods.size()) * static_cast<double>(o.stepping.steps));
        for (Method m : o.methods)
            results.push_back(measure(m, o, period, !o.svg.empty(), progress));
    }

    std::fprintf(io.out, "energy drift: %ld steps of h = %g s (%g s, %.1f periods) from amplitude %g deg at rest\n",
                o.stepping.steps, o.stepping.h, duration, duration / period, o.model.amplitude.degrees);
    if (reference) {
        std::fprintf(io.out, "friction b = %g 1/s, drive A = %g rad/s^2, Omega = %g rad/s: no exact motion, each method's "
                     "energy against the reference's at the same time\n",
                     o.model.damping, o.model.driveAmplitude, o.model.driveFrequency);
        std::fprintf(io.out, "energies from the lowest point, relative error against the reference (E - E_ref) / E_ref "
                     "(Dormand-Prince 5(4) at tolerance 1e-12), after every output step (dopri5's from its "
                     "continuous extension)\n\n");
    } else {
        std::fprintf(io.out, "energies from the lowest point, relative error (E - E0) / E0, after every output step "
                     "(dopri5's from its continuous extension)\n\n");
    }
    std::vector<std::string> heads = {"method", "E0 (J)", "E end (J)"};
    if (reference)
        heads.emplace_back("E ref end (J)");
    for (const char* head : {"drift", "band min", "band max", "behaviour"})
        heads.emplace_back(head);
    TextTable table(heads);
    table.alignLeft(heads.size() - 1);
    long diedOut = 0;
    for (const DriftResult& r : results) {
        std::vector<std::string> cells = {methodInfo(r.method).name, format("%.10g", r.startEnergy),
                                          format("%.10g", r.finalEnergy)};
        if (reference)
            cells.push_back(format("%.10g", r.finalReferenceEnergy));
        const EnergyBand& band = r.behaviour.whole();
        for (const std::string& cell : {format("%+.3e", r.behaviour.lastError()), format("%+.3e", band.lowest),
                                        format("%+.3e", band.highest),
                                        r.stopped.empty() ? std::string(r.behaviour.text()) : r.stopped})
            cells.push_back(cell);
        table.add(cells);
        diedOut = std::max(diedOut, r.behaviour.leftOut());
    }
    table.print(io.out);
    std::fprintf(io.out,
                 "\nbehaviour, from the relative error's band in the run's first and last quarters (every run "
                 "starts at 0):\n"
                 "  bounded: one size, still around 0;  widening: still around 0, over 1.5 times as wide;\n"
                 "  trending up / down: the last quarter wholly above / below 0;  decayed: under 1 %% of E0 "
                 "left (no friction or drive);\n"
                 "  lost the reference: as wide as the reference's energy;  blew up: not finite, or over 1000 "
                 "times the energy\n");
    if (diedOut > 0)
        std::fprintf(io.out,
                     "\n%ld rows at the end are left out (drift: the last row before them): the reference's "
                     "energy had fallen below 1e-12 E0\n",
                     diedOut);
    bool first = true;
    for (const DriftResult& r : results)
        if (!r.stopped.empty()) {
            std::fprintf(io.out, "%s%s %s (%s): its figures are those of its run up to there\n", first ? "\n" : "",
                         methodInfo(r.method).name, r.stopped.c_str(), r.stopCause.c_str());
            first = false;
        }

    return plot.write({driftChart(results, o, duration)}, io);
}

SubCommand defineDriftCommand(CLI::App& parent)
{
    struct Words {
        std::string method;
        ModelText model;
        SteppingText stepping;
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* drift = parent.add_subcommand("drift", "energy over a long run, per method");
    addMethodChoice(drift, words->method);
    addStepping(drift, words->stepping);
    addModel(drift, words->model, true, true);
    addForces(drift, words->model);
    drift->add_option("--svg", words->svg, "plot the relative energy error to FILE (SVG)")->type_name("FILE");
    return {drift, [words, drift]() -> CommandAction {
                DriftOptions o;
                o.methods = methods(words->method);
                o.stepping = stepping(words->stepping);
                o.model = model(words->model);
                if (drift->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return driftCommand(o, io); };
            }};
}
