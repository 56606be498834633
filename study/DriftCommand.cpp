#include "study/DriftCommand.h"

#include "chart/ColumnThinner.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/SwingEnergy.h"
#include "study/Options.h"
#include "study/Plot.h"
#include "study/TextTable.h"
#include "study/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The lowest, highest and mean relative error over a stretch of the run.
struct Band {
    double lowest = INFINITY;
    double highest = -INFINITY;
    double sum = 0.0;
    long count = 0;

    void add(double v)
    {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
        ++count;
    }
    double mean() const { return count ? sum / static_cast<double>(count) : 0.0; }
    double width() const { return count ? highest - lowest : 0.0; }
};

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
    Band whole;
    Band quarters[4];
    std::vector<std::pair<double, double>> signedPoints;    // (t, relative error)
    std::vector<std::pair<double, double>> envelopePoints;  // (t, largest |relative error| so far)
};

// Bounded or trending: the mean of the relative error in the last quarter of the run against the
// first. A symplectic method's error swings within a fixed band, so its quarter means agree to a
// small part of the band's width; a drifting method's have moved by more than half of it. Each
// quarter must hold a few swings for its band to mean anything.
std::string behaviour(const DriftResult& r, double duration, double period)
{
    if (duration < 4.0 * period)
        return "too short to tell";
    const Band& first = r.quarters[0];
    const Band& last = r.quarters[3];
    const double shift = last.mean() - first.mean();
    if (std::fabs(shift) <= 0.5 * std::max(first.width(), last.width()))
        return "bounded";
    return shift > 0.0 ? "trending up" : "trending down";
}

DriftResult measure(Method method, const DriftOptions& o, bool keepPoints)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    DriftResult r;
    r.method = method;
    r.startEnergy = swingEnergies(start, params, o.model.mass).total;
    r.finalEnergy = r.startEnergy;
    ThinPoints signedThin(duration, 1500);
    ThinPoints envelopeThin(duration, 1500);
    double envelope = 0.0;
    MethodRun run(method, params, start, o.stepping.h, o.stepping.tolerance);
    walk(run, o.stepping.steps, [&](double t, const PendulumState& s) {
        r.finalEnergy = swingEnergies(s, params, o.model.mass).total;
        const double relative = relativeEnergyError(r.finalEnergy, r.startEnergy);
        r.whole.add(relative);
        r.quarters[std::clamp(static_cast<int>(t / duration * 4.0 - 1e-9), 0, 3)].add(relative);
        if (keepPoints) {
            envelope = std::max(envelope, std::fabs(relative));
            signedThin.add(t, relative);
            envelopeThin.add(t, envelope);
        }
    });
    if (keepPoints) {
        r.signedPoints = signedThin.points();
        r.envelopePoints = envelopeThin.points();
    }
    return r;
}

Chart driftChart(const std::vector<DriftResult>& results, const DriftOptions& o, double duration)
{
    Chart chart;
    chart.title = format("Energy error, h = %g s, amplitude %g°, %g s", o.stepping.h, o.model.amplitude.degrees,
                         duration);
    chart.x.label = "time t (s)";
    chart.x.min = 0.0;
    chart.x.max = duration;
    if (results.size() == 1) {
        // one method: the signed error, its swings and its trend as they are
        chart.y.label = "relative energy error (E − E₀) / E₀";
        const MethodInfo& info = methodInfo(results[0].method);
        chart.series.push_back({info.title, info.colour, results[0].signedPoints});
        chart.series.back().width = 1.8;
        return chart;
    }
    // several methods: their errors lie decades apart, so the largest error so far on a log axis
    chart.y.label = "largest |E − E₀| / E₀ so far";
    chart.y.logarithmic = true;
    double floor = INFINITY;
    for (const DriftResult& r : results) {
        const MethodInfo& info = methodInfo(r.method);
        chart.series.push_back({info.title, info.colour, r.envelopePoints});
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
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    const double period = ExactMotion(o.model.start().angle, o.model.params()).period();
    std::vector<DriftResult> results;
    for (Method m : o.methods)
        results.push_back(measure(m, o, !o.svg.empty()));

    std::fprintf(io.out, "energy drift: %ld steps of h = %g s (%g s, %.1f periods) from amplitude %g deg at rest\n",
                o.stepping.steps, o.stepping.h, duration, duration / period, o.model.amplitude.degrees);
    std::fprintf(io.out, "energies from the lowest point, relative error (E - E0) / E0; bounded: the last quarter's "
                "mean within half a band of the first's\n\n");
    TextTable table({"method", "E0 (J)", "E end (J)", "drift", "band min", "band max", "behaviour"});
    table.alignLeft(6);
    for (const DriftResult& r : results)
        table.add({methodInfo(r.method).name, format("%.10g", r.startEnergy), format("%.10g", r.finalEnergy),
                   format("%+.3e", (r.finalEnergy - r.startEnergy) / r.startEnergy),
                   format("%+.3e", r.whole.lowest), format("%+.3e", r.whole.highest),
                   behaviour(r, duration, period)});
    table.print(io.out);

    return writePlot(o.svg, {driftChart(results, o, duration)}, "drift", io);
}

SubCommand defineDriftCommand(CLI::App& parent)
{
    struct Words {
        std::string method = "all";
        ModelText model;
        SteppingText stepping;
        std::string svg;
    };
    auto words = std::make_shared<Words>();
    CLI::App* drift = parent.add_subcommand("drift", "energy over a long run, per method");
    drift->add_option("--method", words->method, "method or all: " + methodNames("all"))
        ->capture_default_str()
        ->type_name("NAME|all");
    addStepping(drift, words->stepping);
    addModel(drift, words->model, true, true);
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
