#include "study/RunCommand.h"

#include "output/OutputFile.h"
#include "output/TrajectoryCsv.h"
#include "pendulum/SwingEnergy.h"
#include "pendulum/TrueMotion.h"
#include "study/Trajectory.h"

#include <cstdio>
#include <memory>

int runCommand(const RunOptions& o)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double mass = o.model.mass;
    TrueMotion exact(start.angle, params);
    const MethodInfo& info = methodInfo(o.method);
    MethodRun run(o.method, params, start, o.stepping.h, o.stepping.tolerance);
    const double e0 = swingEnergies(start, params, mass).total;

    // The CSV goes to a file (written whole or not at all), to standard output, or nowhere.
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<TrajectoryCsv> csv;
    if (!o.csv.empty()) {
        file = std::make_unique<OutputFile>(o.csv);
        if (!file->open()) {
            std::fprintf(stderr, "pendulum-study run: %s\n", file->error().c_str());
            return 1;
        }
        csv = std::make_unique<TrajectoryCsv>(file->stream(),
                                              CsvRun{params, mass, o.model.amplitude, o.stepping.tolerance});
        csv->writeHeader();
        csv->row(0.0, info.name, o.stepping.h, start, exact.at(0.0).angle);
    }
    walk(run, o.stepping.steps, [&](double t, const PendulumState& s) {
        if (csv)
            csv->row(t, info.name, o.stepping.h, s, exact.at(t).angle);
    });
    if (file && !file->commit()) {
        std::fprintf(stderr, "pendulum-study run: %s\n", file->error().c_str());
        return 1;
    }

    // The summary, unless standard output carries the CSV.
    if (o.csv != "-") {
        const PendulumState& s = run.state();
        const PendulumState e = exact.at(run.time());
        const Energies energy = swingEnergies(s, params, mass);
        std::printf("method    %s (%s)\n", info.name, info.title);
        std::printf("steps     %ld of h = %g s, to t = %.10g s\n", run.stepsTaken(), o.stepping.h, run.time());
        if (info.adaptive)
            std::printf("dopri5    %ld accepted and %ld rejected steps at tolerance %g\n", run.adaptive().accepted(),
                        run.adaptive().rejected(), o.stepping.tolerance.relative);
        std::printf("start     amplitude %g deg (theta0 = %g deg = %.10g rad from the upward vertical) at rest, "
                    "E0 = %.10g J\n",
                    o.model.amplitude.degrees, o.model.theta0Degrees(), start.angle, e0);
        std::printf("final     theta = %.10g rad, omega = %.10g rad/s\n", s.angle, s.angularVelocity);
        std::printf("%-9s theta = %.10g rad, omega = %.10g rad/s\n", exact.kind(), e.angle, e.angularVelocity);
        if (exact.isReference())
            std::printf("          %s\n", exact.description());
        std::printf("error     theta %.3e rad, omega %.3e rad/s\n", s.angle - e.angle,
                    s.angularVelocity - e.angularVelocity);
        std::printf("energy    E = %.10g J (potential %.10g J, kinetic %.10g J, from the lowest point), "
                    "(E - E0) / E0 = %.3e\n",
                    energy.total, energy.potential, energy.kinetic, relativeEnergyError(energy.total, e0));
        if (csv)
            std::printf("csv       %ld rows written to %s\n", csv->rows(), o.csv.c_str());
    }
    const std::string problem = finishStandardOutput();
    if (!problem.empty()) {
        std::fprintf(stderr, "pendulum-study run: cannot write to standard output: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
