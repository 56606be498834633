#include "study/RunCommand.h"

#include "output/OutputFile.h"
#include "output/TrajectoryCsv.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"
#include "study/Options.h"
#include "study/Progress.h"
#include "study/Trajectory.h"

#include <cstdarg>
#include <memory>
#include <string>

namespace {

void appendf(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& text, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        std::string line(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, again);
        text.append(line.data(), static_cast<size_t>(n));
    }
    va_end(again);
}

// One method's run: its rows into `csv` when there is one, and (unless the results' stream carries
// the CSV alone) its summary added to `summary`, printed once the CSV is safely written. 0, or 1
// once the results' stream can no longer be written (a file that cannot be is refused when it is
// committed).
int runOne(Method method, const RunOptions& o, const CommandOutput& io, TrajectoryCsv* csv, std::FILE* rows,
           std::string& summary)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double mass = o.model.mass;
    const MethodInfo& info = methodInfo(method);
    MethodRun run(method, params, start, o.stepping.h, o.stepping.tolerance);
    const double e0 = swingEnergies(start, params, mass).total;

    // The true motion at the rows' times, which increase: the reference, where there is one, runs
    // through once. Its steps do not depend on the times asked for, so that at whole output steps
    // it gives what the lab's gives.
    TrueMotion atRows(start.angle, params);
    const long rowsBefore = csv ? csv->rows() : 0;
    if (csv)
        csv->row(0.0, info.name, o.stepping.h, start, atRows.at(0.0));
    const auto lost = [&] { return csv && resultsLost(rows, false); };
    {
        Progress progress(io, "run", static_cast<double>(o.stepping.steps));
        const auto stop = [&] {
            progress.advance();
            return lost();
        };
        if (csv)
            walkSteps(run, o.stepping.steps, [&](double t, const PendulumState& s) {
                csv->row(t, info.name, o.stepping.h, s, atRows.at(t));
            }, stop);
        else
            walk(run, o.stepping.steps, [](double, const PendulumState&) {}, stop);
    }
    if (o.csv == "-") {  // the results' stream carries the CSV and nothing else
        if (run.stopped())
            std::fprintf(io.err, "pendulum-study run: %s %s (%s)\n", info.name, run.stopMessage().c_str(),
                         run.stopCause().c_str());
        return lost() ? 1 : 0;
    }

    // dopri5's rows may have gone past the last output time, where the summary looks; a time
    // before the reference's step in hand would start it again, so it starts afresh there
    TrueMotion fresh(start.angle, params);
    TrueMotion& exact = info.adaptive && csv ? fresh : atRows;
    const PendulumState& s = run.state();
    const PendulumState e = exact.at(run.time());
    const Energies energy = swingEnergies(s, params, mass);
    std::string& out = summary;
    appendf(out, "method    %s (%s)\n", info.name, info.title);
    appendf(out, "steps     %ld of h = %g s, to t = %.10g s\n", run.stepsTaken(), o.stepping.h, run.time());
    if (run.stopped())
        appendf(out, "stop      %s (%s); below, its last state before\n", run.stopMessage().c_str(),
                     run.stopCause().c_str());
    if (info.adaptive)
        appendf(out,
                     "dopri5    %ld accepted and %ld rejected steps at tolerance %g, next step %.3g s; the state "
                     "at t from its continuous extension\n",
                     run.adaptive().accepted(), run.adaptive().rejected(), o.stepping.tolerance.relative,
                     run.adaptive().stepSize());
    appendf(out,
                 "start     amplitude %g deg%s (theta0 = %g deg = %.10g rad from the upward vertical) at rest, "
                 "E0 = %.10g J\n",
                 o.model.amplitude.degrees, o.model.amplitude.side == Side::Left ? " on the left" : "",
                 o.model.theta0Degrees(), start.angle, e0);
    appendf(out, "final     theta = %.10g rad, omega = %.10g rad/s\n", s.angle, s.angularVelocity);
    appendf(out, "%-9s theta = %.10g rad, omega = %.10g rad/s\n", exact.kind(), e.angle, e.angularVelocity);
    if (exact.isReference())
        appendf(out, "          %s\n", exact.description());
    appendf(out, "error     theta %.3e rad, omega %.3e rad/s\n", s.angle - e.angle,
                 s.angularVelocity - e.angularVelocity);
    appendf(out,
                 "energy    E = %.10g J (potential %.10g J, kinetic %.10g J, from the lowest point), "
                 "(E - E0) / E0 = %.3e\n",
                 energy.total, energy.potential, energy.kinetic, relativeEnergyError(energy.total, e0));
    if (csv)
        appendf(out, "csv       %ld rows written to %s\n", csv->rows() - rowsBefore, o.csv.c_str());
    return 0;
}

}  // namespace

int runCommand(const RunOptions& o, const CommandOutput& io)
{
    // The CSV goes to a file (written whole or not at all), to the results' stream, or nowhere.
    // The file is opened before the runs, so that a path that cannot be written costs no time.
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<TrajectoryCsv> csv;
    std::FILE* rows = io.out;
    if (!o.csv.empty()) {
        if (o.csv != "-") {
            file = std::make_unique<OutputFile>(o.csv);
            if (!file->open()) {
                std::fprintf(io.err, "pendulum-study run: %s\n", file->error().c_str());
                return 1;
            }
            rows = file->stream();
        }
        csv = std::make_unique<TrajectoryCsv>(
            rows, CsvRun{o.model.params(), o.model.mass, o.model.amplitude, o.stepping.tolerance});
        csv->writeHeader();
    }
    std::string summary;
    for (size_t i = 0; i < o.methods.size(); ++i) {
        if (i > 0)
            summary += "\n";
        if (runOne(o.methods[i], o, io, csv.get(), rows, summary) != 0)
            return 1;
    }
    if (file && !file->commit()) {
        std::fprintf(io.err, "pendulum-study run: %s\n", file->error().c_str());
        return 1;
    }
    if (o.csv != "-")
        std::fputs(summary.c_str(), io.out);
    return 0;
}

SubCommand defineRunCommand(CLI::App& parent)
{
    struct Words {
        std::string method;
        ModelText model;
        SteppingText stepping;
        std::string csv;
    };
    auto words = std::make_shared<Words>();
    CLI::App* run = parent.add_subcommand("run", "run methods and report each one's state, energy and error");
    run->add_option("--method", words->method,
                    "a method, a list of them such as euler,rk4 (run one after the other), or all: " +
                        methodNames("all"))
        ->type_name("NAME[,NAME...]|all");
    addStepping(run, words->stepping);
    addModel(run, words->model, true, true);
    addForces(run, words->model);
    run->add_option("--csv", words->csv, "write every step as CSV to FILE, or to standard output with -")
        ->type_name("FILE|-");
    run->footer(std::string("CSV columns: ") + TrajectoryCsv::header() +
                "; for each method one row at t = 0, then one per step (for dopri5 per accepted step, at its own time, the last "
                "reaching to or past the run's end); theta in rad from "
                "the upward vertical, energies in J from the lowest point, relative_error = (E - E0) / E0, "
                "theta_error = theta - theta_exact; with friction or a drive both are measured against the "
                "reference solution, relative_error = (E - E_reference) / E0; g, L, m, amplitude_deg, "
                "dopri5_tol, damping, drive_amplitude and drive_frequency repeat the run's parameters on "
                "every row, and true_motion says exact or reference.");
    return {run, [words, run]() -> CommandAction {
                RunOptions o;
                if (words->method.empty())
                    throw UsageError("--method is required: a method, a list of them, or all (or --experiment, "
                                     "whose methods shown are run)");
                o.methods = methods(words->method);
                o.stepping = stepping(words->stepping);
                o.model = model(words->model);
                if (run->count("--csv"))
                    o.csv = outputFile("--csv", words->csv, true);
                return [o](const CommandOutput& io) { return runCommand(o, io); };
            }};
}
