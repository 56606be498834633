#include "study/RunCommand.h"

#include "output/OutputFile.h"
#include "output/TrajectoryCsv.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"
#include "study/Options.h"
#include "study/Progress.h"
#include "study/Trajectory.h"

#include <memory>

int runCommand(const RunOptions& o, const CommandOutput& io)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double mass = o.model.mass;
    const MethodInfo& info = methodInfo(o.method);
    MethodRun run(o.method, params, start, o.stepping.h, o.stepping.tolerance);
    const double e0 = swingEnergies(start, params, mass).total;

    // The CSV goes to a file (written whole or not at all), to the results' stream, or nowhere.
    // The file is opened before the run, so that a path that cannot be written costs no time.
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<TrajectoryCsv> csv;
    // The true motion at the rows' times, which increase: the reference, where there is one, runs
    // through once. Its steps do not depend on the times asked for, so that at whole output steps
    // it gives what the lab's gives.
    TrueMotion atRows(start.angle, params);
    if (!o.csv.empty()) {
        std::FILE* stream = io.out;
        if (o.csv != "-") {
            file = std::make_unique<OutputFile>(o.csv);
            if (!file->open()) {
                std::fprintf(io.err, "pendulum-study run: %s\n", file->error().c_str());
                return 1;
            }
            stream = file->stream();
        }
        csv = std::make_unique<TrajectoryCsv>(stream, CsvRun{params, mass, o.model.amplitude, o.stepping.tolerance});
        csv->writeHeader();
        csv->row(0.0, info.name, o.stepping.h, start, atRows.at(0.0));
    }
    std::FILE* rows = file ? file->stream() : io.out;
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
    if (file && !file->commit()) {
        std::fprintf(io.err, "pendulum-study run: %s\n", file->error().c_str());
        return 1;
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
    std::FILE* out = io.out;
    std::fprintf(out, "method    %s (%s)\n", info.name, info.title);
    std::fprintf(out, "steps     %ld of h = %g s, to t = %.10g s\n", run.stepsTaken(), o.stepping.h, run.time());
    if (run.stopped())
        std::fprintf(out, "stop      %s (%s); below, its last state before\n", run.stopMessage().c_str(),
                     run.stopCause().c_str());
    if (info.adaptive)
        std::fprintf(out,
                     "dopri5    %ld accepted and %ld rejected steps at tolerance %g, next step %.3g s; the state "
                     "at t from its continuous extension\n",
                     run.adaptive().accepted(), run.adaptive().rejected(), o.stepping.tolerance.relative,
                     run.adaptive().stepSize());
    std::fprintf(out,
                 "start     amplitude %g deg (theta0 = %g deg = %.10g rad from the upward vertical) at rest, "
                 "E0 = %.10g J\n",
                 o.model.amplitude.degrees, o.model.theta0Degrees(), start.angle, e0);
    std::fprintf(out, "final     theta = %.10g rad, omega = %.10g rad/s\n", s.angle, s.angularVelocity);
    std::fprintf(out, "%-9s theta = %.10g rad, omega = %.10g rad/s\n", exact.kind(), e.angle, e.angularVelocity);
    if (exact.isReference())
        std::fprintf(out, "          %s\n", exact.description());
    std::fprintf(out, "error     theta %.3e rad, omega %.3e rad/s\n", s.angle - e.angle,
                 s.angularVelocity - e.angularVelocity);
    std::fprintf(out,
                 "energy    E = %.10g J (potential %.10g J, kinetic %.10g J, from the lowest point), "
                 "(E - E0) / E0 = %.3e\n",
                 energy.total, energy.potential, energy.kinetic, relativeEnergyError(energy.total, e0));
    if (csv)
        std::fprintf(out, "csv       %ld rows written to %s\n", csv->rows(), o.csv.c_str());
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
    CLI::App* run = parent.add_subcommand("run", "run one method and report its state, energy and error");
    run->add_option("--method", words->method, "method: " + methodNames(nullptr))->required()->type_name("NAME");
    addStepping(run, words->stepping);
    addModel(run, words->model, true, true);
    addForces(run, words->model);
    run->add_option("--csv", words->csv, "write every step as CSV to FILE, or to standard output with -")
        ->type_name("FILE|-");
    run->footer(std::string("CSV columns: ") + TrajectoryCsv::header() +
                "; one row at t = 0, then one per step (for dopri5 per accepted step, at its own time, the last "
                "reaching to or past the run's end); theta in rad from "
                "the upward vertical, energies in J from the lowest point, relative_error = (E - E0) / E0, "
                "theta_error = theta - theta_exact; with friction or a drive both are measured against the "
                "reference solution, relative_error = (E - E_reference) / E0; g, L, m, amplitude_deg, "
                "dopri5_tol, damping, drive_amplitude and drive_frequency repeat the run's parameters on "
                "every row, and true_motion says exact or reference.");
    return {run, [words, run]() -> CommandAction {
                RunOptions o;
                o.method = method(words->method, nullptr)->method;
                o.stepping = stepping(words->stepping);
                o.model = model(words->model);
                if (run->count("--csv"))
                    o.csv = outputFile("--csv", words->csv, true);
                return [o](const CommandOutput& io) { return runCommand(o, io); };
            }};
}
