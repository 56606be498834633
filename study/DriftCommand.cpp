#include "study/DriftCommand.h"

#include "chart/ColumnThinner.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"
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
    double finalReferenceEnergy = 0.0;  // with friction or a drive
    double finalError = 0.0;            // the relative error at the end
    long diedOut = 0;  // rows left out: the reference's swing had died out to round-off
    std::string stopped;  // "blew up at t = ... s" when the run stopped, else empty
    std::string stopCause;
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
    if (r.quarters[0].count == 0 || r.quarters[3].count == 0)
        return "swing died out";
    const Band& first = r.quarters[0];
    const Band& last = r.quarters[3];
    const double shift = last.mean() - first.mean();
    if (std::fabs(shift) <= 0.5 * std::max(first.width(), last.width()))
        return "bounded";
    return shift > 0.0 ? "trending up" : "trending down";
}

// Without friction and drive the energy is conserved, and a method's error is its energy against
// the start's, (E - E0) / E0. With either, the true motion's energy changes too, and what a method
// adds to that change is measured against the reference's energy at the same time:
// (E - E_ref) / E_ref. The share of E_ref rather than of E0, because under friction the swing's
// energy falls by orders of magnitude over a long run, and an error in the share of E0 would fade
// with it however the method treats it: backward Euler's extra loss would look like a rise back
// to zero.
class EnergyError {
public:
    explicit EnergyError(const DriftOptions& o) : params(o.model.params()), mass(o.model.mass), truth(o.model.start().angle, params)
    {
        startEnergy = swingEnergies(o.model.start(), params, mass).total;
    }

    bool againstReference() const { return truth.isReference(); }
    double start() const { return startEnergy; }
    double referenceEnergy() const { return lastReference; }

    // The relative error of the state s at time t, or NaN once the reference's energy has fallen
    // to round-off of the start's, where a share of it means nothing.
    double at(double t, const PendulumState& s)
    {
        const double e = swingEnergies(s, params, mass).total;
        if (!truth.isReference())
            return relativeEnergyError(e, startEnergy);
        lastReference = swingEnergies(truth.at(t), params, mass).total;
        if (!(lastReference > 1e-12 * startEnergy))
            return NAN;
        return relativeEnergyError(e, lastReference);
    }

private:
    PendulumParams params;
    double mass;
    TrueMotion truth;
    double startEnergy = 0.0;
    double lastReference = 0.0;
};

DriftResult measure(Method method, const DriftOptions& o, bool keepPoints)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    EnergyError error(o);
    DriftResult r;
    r.method = method;
    r.startEnergy = error.start();
    r.finalEnergy = r.startEnergy;
    r.finalReferenceEnergy = r.startEnergy;
    ThinPoints signedThin(duration, 1500);
    ThinPoints envelopeThin(duration, 1500);
    double envelope = 0.0;
    MethodRun run(method, params, start, o.stepping.h, o.stepping.tolerance);
    walk(run, o.stepping.steps, [&](double t, const PendulumState& s) {
        r.finalEnergy = swingEnergies(s, params, o.model.mass).total;
        const double relative = error.at(t, s);
        r.finalReferenceEnergy = error.referenceEnergy();
        if (std::isnan(relative)) {
            ++r.diedOut;
            return;
        }
        r.finalError = relative;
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
                         o.stepping.h, o.model.amplitude.degrees, duration);
    chart.x.label = "time t (s)";
    chart.x.min = 0.0;
    chart.x.max = duration;
    if (results.size() == 1) {
        // one method: the signed error, its swings and its trend as they are
        chart.y.label = reference ? "relative energy error (E − E_ref) / E_ref" : "relative energy error (E − E₀) / E₀";
        const MethodInfo& info = methodInfo(results[0].method);
        chart.series.push_back({info.title, info.colour, results[0].signedPoints});
        chart.series.back().width = 1.8;
        if (!results[0].stopped.empty())
            chart.series.back().label += ", " + results[0].stopped;
        return chart;
    }
    // several methods: their errors lie decades apart, so the largest error so far on a log axis
    chart.y.label = reference ? "largest |E − E_ref| / E_ref so far" : "largest |E − E₀| / E₀ so far";
    chart.y.logarithmic = true;
    double floor = INFINITY;
    for (const DriftResult& r : results) {
        const MethodInfo& info = methodInfo(r.method);
        chart.series.push_back({info.title, info.colour, r.envelopePoints});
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
    const double duration = static_cast<double>(o.stepping.steps) * o.stepping.h;
    const double period = ExactMotion(o.model.start().angle, o.model.params()).period();
    const bool reference = !o.model.params().conservative();
    std::vector<DriftResult> results;
    for (Method m : o.methods)
        results.push_back(measure(m, o, !o.svg.empty()));

    std::fprintf(io.out, "energy drift: %ld steps of h = %g s (%g s, %.1f periods) from amplitude %g deg at rest\n",
                o.stepping.steps, o.stepping.h, duration, duration / period, o.model.amplitude.degrees);
    if (reference) {
        std::fprintf(io.out, "friction b = %g 1/s, drive A = %g rad/s^2, Omega = %g rad/s: no exact motion, each method's "
                     "energy against the reference's at the same time\n",
                     o.model.damping, o.model.driveAmplitude, o.model.driveFrequency);
        std::fprintf(io.out, "energies from the lowest point, relative error against the reference (E - E_ref) / E_ref "
                     "(Dormand-Prince 5(4) at tolerance 1e-12); bounded: the last quarter's mean within half a "
                     "band of the first's\n\n");
    } else {
        std::fprintf(io.out, "energies from the lowest point, relative error (E - E0) / E0; bounded: the last quarter's "
                     "mean within half a band of the first's\n\n");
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
        for (const std::string& cell : {format("%+.3e", r.finalError), format("%+.3e", r.whole.lowest),
                                        format("%+.3e", r.whole.highest),
                                        r.stopped.empty() ? behaviour(r, duration, period) : r.stopped})
            cells.push_back(cell);
        table.add(cells);
        diedOut = std::max(diedOut, r.diedOut);
    }
    table.print(io.out);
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

    return writePlot(o.svg, {driftChart(results, o, duration)}, "drift", io);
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
