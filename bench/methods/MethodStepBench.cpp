// What a step of a method from a file costs against the built-in RK4's: the classical RK4 typed
// as a file (the same method through the generic explicit stepper) and the two-stage
// Gauss-Legendre method (its stage equations solved by Newton's method), each a MethodRun step as
// the programs take it. The goals: at most 1.5 times RK4's step for the file's RK4, at most 8 times
// for Gauss-Legendre. The ratios come from the medians of repetitions interleaved at random, since
// one run swings with the other work on a shared machine.

#include "pendulum/MethodFile.h"
#include "pendulum/MethodRun.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const fileRungeKutta4 = R"(name = "rk4-file"
title = "RK4 from a file"
kind = "runge-kutta"
A = [[0, 0, 0, 0], ["1/2", 0, 0, 0], [0, "1/2", 0, 0], [0, 0, 1, 0]]
b = ["1/6", "1/3", "1/3", "1/6"]
)";

const char* const fileGaussLegendre2 = R"(name = "gauss-legendre2"
title = "Gauss-Legendre 2"
kind = "runge-kutta"
A = [["1/4", "1/4 - sqrt(3)/6"], ["1/4 + sqrt(3)/6", "1/4"]]
b = ["1/2", "1/2"]
)";

Method load(const char* text)
{
    const MethodFileResult read = parseMethodFile(text, "bench.toml");
    Method m;
    if (!read.ok() || !addMethod(read.definition, &m).empty()) {
        std::fprintf(stderr, "methods_bench: %s\n", read.error.c_str());
        std::exit(1);
    }
    return m;
}

// Steps of the demonstration's swing, 45 degrees from hanging, 0.02 s each, restarted every
// 10 000 steps so that every method swings the same motion.
void stepOf(benchmark::State& state, Method method)
{
    MethodRun run(method, PendulumParams{}, {3.0 * M_PI / 4.0, 0.0}, 0.02);
    long n = 0;
    for (auto _ : state) {
        run.step();
        if (++n % 10000 == 0)
            run.restart();
        benchmark::DoNotOptimize(run.state());
    }
    if (run.stopped())
        state.SkipWithError("the run stopped");
}

// Collects each benchmark's median time per step.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    const Method rk4File = load(fileRungeKutta4);
    const Method gauss = load(fileGaussLegendre2);
    benchmark::RegisterBenchmark("rk4", stepOf, Method::RungeKutta4)->Repetitions(9);
    benchmark::RegisterBenchmark("rk4-file", stepOf, rk4File)->Repetitions(9);
    benchmark::RegisterBenchmark("gauss-legendre2-file", stepOf, gauss)->Repetitions(9);
    // the repetitions of the three interleaved, unless the command line says otherwise; the ratios
    // of CPU time, which the other work on the machine disturbs less than the wall clock
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double rk4 = reporter.medians["rk4"];
    if (rk4 > 0.0) {
        std::printf("\nper step, medians of 9 repetitions:\n");
        std::printf("  RK4 from a file / rk4:          %.2f  (goal: at most 1.5)\n", reporter.medians["rk4-file"] / rk4);
        std::printf("  Gauss-Legendre 2 from a file / rk4: %.2f  (goal: at most 8)\n",
                    reporter.medians["gauss-legendre2-file"] / rk4);
    }
    benchmark::Shutdown();
    return 0;
}
