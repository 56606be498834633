#include "study/RunCommand.h"

#include "pendulum/ExactMotion.h"
#include "study/AtomicFile.h"
#include "study/CsvWriter.h"
#include "study/Trajectory.h"

#include <cstdio>
#include <memory>

int runCommand(const RunOptions& o)
{
    const PendulumParams params = o.model.params();
    const PendulumState start = o.model.start();
    const double mass = o.model.mass;
    const ExactMotion exact(start.angle, params);
    const MethodInfo& info = methodInfo(o.method);
    MethodRun run(o.method, params, start, o.stepping.h, o.stepping.tolerance);
    const double e0 = energiesOf(start, params, mass).total;

    // The CSV goes to a file (written whole or not at all), to standard output, or nowhere.
    std::unique_ptr<AtomicFile> file;
    FILE* csvStream = nullptr;
    if (o.csv == "-") {
        csvStream = stdout;
    } else if (!o.csv.empty()) {
        file = std::make_unique<AtomicFile>(o.csv);
        if (!file->open()) {
            std::fprintf(stderr, "pendulum-study run: %s\n", file->error().c_str());
            return 1;
        }
        csvStream = file->stream();
    }

    long rows = 0;
    CsvWriter csv(csvStream ? csvStream : stdout);
    if (csvStream)
        csv.header({"t", "theta", "omega", "potential", "kinetic", "total", "relative_error", "theta_error"});
    walk(run, o.stepping.steps, [&](double t, const PendulumState& s) {
        ++rows;
        if (!csvStream)
            return;
        const Energies e = energiesOf(s, params, mass);
        csv.row({t, s.angle, s.angularVelocity, e.potential, e.kinetic, e.total, (e.total - e0) / e0,
                 s.angle - exact.at(t).angle});
    });
    if (file && !file->commit()) {
        std::fprintf(stderr, "pendulum-study run: %s\n", file->error().c_str());
        return 1;
    }

    // The summary, unless standard output carries the CSV.
    if (csvStream != stdout) {
        const PendulumState& s = run.state();
        const PendulumState e = exact.at(run.time());
        const Energies energy = energiesOf(s, params, mass);
        std::printf("method    %s (%s)\n", info.name, info.title);
        std::printf("steps     %ld of h = %g s, to t = %.10g s\n", run.stepsTaken(), o.stepping.h, run.time());
        if (info.adaptive)
            std::printf("dopri5    %ld accepted and %ld rejected steps at tolerance %g\n", run.adaptive().accepted(),
                        run.adaptive().rejected(), o.stepping.tolerance.relative);
        std::printf("start     theta0 = %g deg = %.10g rad at rest, E0 = %.10g J\n", o.model.theta0Degrees,
                    start.angle, e0);
        std::printf("final     theta = %.10g rad, omega = %.10g rad/s\n", s.angle, s.angularVelocity);
        std::printf("exact     theta = %.10g rad, omega = %.10g rad/s\n", e.angle, e.angularVelocity);
        std::printf("error     theta %.3e rad, omega %.3e rad/s\n", s.angle - e.angle,
                    s.angularVelocity - e.angularVelocity);
        std::printf("energy    E = %.10g J (potential %.10g J, kinetic %.10g J), (E - E0) / E0 = %.3e\n",
                    energy.total, energy.potential, energy.kinetic, (energy.total - e0) / e0);
        if (file)
            std::printf("csv       %ld rows written to %s\n", rows, o.csv.c_str());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "pendulum-study run: cannot write to standard output\n");
        return 1;
    }
    return 0;
}
