// What one frame of the assembled scene costs: the engine's own display callback in a real GLUT
// window (run it under Xvfb; without a GPU Mesa's llvmpipe draws), at 600x600 and 1024x768, for
// plain shadows, stencil shadows, stencil shadows with motion blur and the velocity arrow, and the
// top view, next to an empty frame (clear and swap) so that each figure is also a ratio to it.
//
// Each frame is finished with glFinish inside the timed loop: the software pipeline renders in
// worker threads and would otherwise let frames overlap. The counters are the median frame in
// milliseconds and its ratio to the empty frame's median of the same size; besides them the
// fastest tenth (p10_ms, closer to the cost on an otherwise idle machine), the process's CPU
// time per frame over all threads (cpu_ms, the work itself, whatever else runs beside) and the
// CPU time of the drawing thread alone (main_cpu_ms: issuing the GL calls, vertex processing
// and binning, which the rasteriser's threads wait for).
//
//   frame_bench [benchmark flags]      the benchmarks
//   frame_bench --snapshots=DIR        one screenshot per size and configuration (PPM), to check
//                                      that a cheaper frame still draws the same pixels

#include "FrameScene.h"
#include "engine/Engine.h"
#include "engine/SceneAssembly.h"
#include "engine/shared/EngineState.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Size {
    int width, height;
};
const Size sizes[] = {{600, 600}, {1024, 768}};

// Frames drawn before timing, so that the driver has compiled the state combinations it needs.
constexpr int warmUpFrames = 10;
constexpr int timedFrames = 200;

std::map<std::pair<int, int>, double> emptyMedianMs;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double tenthPercentile(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 10];
}

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

template <typename Frame>
void timeFrames(benchmark::State& state, Size size, Frame frame)
{
    framebench::resizeWindow(size.width, size.height);
    for (int i = 0; i < warmUpFrames; ++i)
        frame();
    std::vector<double> ms, processMs, threadMs;
    ms.reserve(timedFrames);
    processMs.reserve(timedFrames);
    threadMs.reserve(timedFrames);
    for (auto _ : state) {
        const double processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        threadMs.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        processMs.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart);
        state.SetIterationTime(elapsed.count());
        ms.push_back(elapsed.count() * 1000.0);
    }
    if (ms.empty())
        return;
    const double m = median(ms);
    state.counters["median_ms"] = m;
    state.counters["p10_ms"] = tenthPercentile(ms);
    state.counters["cpu_ms"] = median(processMs);
    state.counters["main_cpu_ms"] = median(threadMs);
    const auto key = std::make_pair(size.width, size.height);
    if (emptyMedianMs.count(key) && emptyMedianMs[key] > 0.0)
        state.counters["ratio_to_empty"] = m / emptyMedianMs[key];
    else
        emptyMedianMs[key] = m;
}

void registerBenchmarks()
{
    for (Size size : sizes) {
        const std::string prefix =
            "frame/" + std::to_string(size.width) + "x" + std::to_string(size.height) + "/";
        // The empty frame comes first at each size: the others divide by its median.
        benchmark::RegisterBenchmark((prefix + "empty").c_str(),
            [size](benchmark::State& state) { timeFrames(state, size, framebench::emptyFrame); })
            ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
        for (const framebench::Config& config : framebench::configs) {
            benchmark::RegisterBenchmark((prefix + config.name).c_str(),
                [size, &config](benchmark::State& state) {
                    framebench::apply(config);
                    timeFrames(state, size, framebench::tickAndDraw);
                })
                ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
        }
    }
}

// The frame-rate line depends on the clock; pinning it keeps screenshots of the same scene equal.
void pinFrameRateLine()
{
    fpsText.str("FPS: 0.00");
    lastFrameTime = glutGet(GLUT_ELAPSED_TIME);
    fpsWindowStart = lastFrameTime;
}

// Every configuration at each size, from the start-up view and from a turned one, so that work
// limited to part of the window is checked from more than one angle.
int writeSnapshots(const std::string& dir)
{
    struct Turn {
        const char* name;
        float yaw, pitch;
    };
    const Turn turns[] = {{"", 0.0f, 0.0f}, {"_turned", 35.0f, 20.0f}};
    int failures = 0;
    for (const Turn& turn : turns) {
        viewYaw = turn.yaw;
        viewPitch = turn.pitch;
        for (Size size : sizes) {
            framebench::resizeWindow(size.width, size.height);
            for (const framebench::Config& config : framebench::configs) {
                framebench::apply(config);
                for (int i = 0; i < 3; ++i) {
                    pinFrameRateLine();
                    framebench::tickAndDraw();
                }
                const std::string path = dir + "/" + config.name + turn.name + "_" +
                                         std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".ppm";
                if (!framebench::writeFrontBuffer(path.c_str())) {
                    std::fprintf(stderr, "frame_bench: cannot write %s\n", path.c_str());
                    ++failures;
                }
            }
        }
    }
    viewYaw = viewPitch = 0.0f;
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string snapshotDir;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--snapshots=", 12) == 0) {
            snapshotDir = argv[i] + 12;
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }

    std::srand(0);
    Engine::instanceInWindow(&argc, argv, sizes[0].width, sizes[0].height);
    buildScene();
    framebench::resizeWindow(sizes[0].width, sizes[0].height);

    if (!snapshotDir.empty())
        return writeSnapshots(snapshotDir);

    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
