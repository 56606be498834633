// pendulum-study's heaviest everyday commands, timed as a user meets them: the whole process, from
// start to exit, in wall-clock time. The reference is the same process doing nothing but print
// its version, so the ratio shows the work above the cost of starting a program on this machine.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the tool with its output thrown away; stops the benchmark if it fails.
void runStudy(benchmark::State& state, const std::vector<std::string>& words)
{
    std::vector<std::string> argv{STUDY_PATH};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<char*> pointers;
    for (std::string& w : argv)
        pointers.push_back(w.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, STUDY_PATH, &actions, nullptr, pointers.data(), environ) != 0) {
            state.SkipWithError("cannot start pendulum-study");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("pendulum-study failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void StartOnly(benchmark::State& state)
{
    runStudy(state, {"--version"});
}

void ConvergenceAll(benchmark::State& state)
{
    runStudy(state, {"convergence", "--method", "all"});
}

void DriftAll(benchmark::State& state)
{
    runStudy(state, {"drift", "--method", "all"});
}

// The same with the plot written, which adds thinning the points and the SVG text.
void DriftAllWithPlot(benchmark::State& state)
{
    const std::string svg = "/tmp/study-bench-drift.svg";
    runStudy(state, {"drift", "--method", "all", "--svg", svg});
    std::remove(svg.c_str());
}

BENCHMARK(StartOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ConvergenceAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriftAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriftAllWithPlot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
