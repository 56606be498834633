// The lab's frame against the demonstration's, in one run and one window of 1024 x 720: the
// demonstration's stencil-shadow frame with motion blur and the velocity arrow, then the same
// window rebuilt as the lab with every method and the exact motion shown, stencil shadows and
// motion blur on (with and without the velocity arrows), its chart, phase portrait and numbers
// filled by twenty simulated seconds. Each lab figure also carries its ratio to the demo frame.
// Then the same lab in a window of 1920 x 1080 (2.8 times the pixels, its panels laid out and its
// text drawn for that size), with its ratio to the lab's frame at 1024 x 720.
// Beside them, the physics of one frame: every method's output step(s) for a 60th of a second
// at speed 1, at the default h and at the smallest, and then again with four methods from files
// (explicit, splitting and implicit) beside the nine built-ins; and the stability panel's content
// drawn alone, beside the phase portrait's whose place it takes, with the making of its regions.
//
//   lab_frame_bench [benchmark flags]        run it under Xvfb (tools/frame-bench.sh does)
//   lab_frame_bench --snapshot=FILE.ppm      the lab frame as measured, for a look

#include "FrameScene.h"
#include "engine/Callbacks.h"
#include "engine/Engine.h"
#include "engine/SceneAssembly.h"
#include "engine/shared/EngineState.h"
#include "lab/model/LabModel.h"
#include "lab/panels/PhasePanel.h"
#include "lab/panels/StabilityPanel.h"
#include "lab/present/StabilityRegions.h"
#include "lab/scene/LabBobs.h"
#include "lab/scene/LabScene.h"
#include "overlay/HelpOverlay.h"
#include "pendulum/MethodFile.h"
#include "pendulum/Pendulum.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024, height = 720;
constexpr int warmUpFrames = 10;
constexpr int timedFrames = 200;

double demoMedianMs = 0.0;
double demoCpuMs = 0.0;
double labMedianMs = 0.0;  // every method, stencil shadows and blur, at 1024 x 720
double labCpuMs = 0.0;
LabScene* lab = nullptr;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// CPU time of the whole process, all threads: the work a frame takes, whatever else runs.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// What a figure is set beside: nothing (it is the demo's frame, measured first), the demo's
// frame, or that and the lab's frame at 1024 x 720.
enum class Reference { none, demo, lab };

// Frames timed one by one, finished by the GL: the software rasteriser would overlap them.
void timeFrames(benchmark::State& state, Reference reference)
{
    for (int i = 0; i < warmUpFrames; ++i)
        framebench::tickAndDraw();
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        const double cpuStart = processCpuMs();
        const auto start = std::chrono::steady_clock::now();
        framebench::tickAndDraw();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        cpu.push_back(processCpuMs() - cpuStart);
        state.SetIterationTime(elapsed.count());
        ms.push_back(elapsed.count() * 1000.0);
    }
    const double m = median(ms), c = median(cpu);
    state.counters["median_ms"] = m;
    state.counters["cpu_ms"] = c;
    if (reference == Reference::none) {
        demoMedianMs = m;
        demoCpuMs = c;
        return;
    }
    if (demoMedianMs > 0.0) {
        state.counters["ratio_to_demo"] = m / demoMedianMs;
        state.counters["cpu_ratio_to_demo"] = c / demoCpuMs;
    }
    if (reference == Reference::lab && labMedianMs > 0.0) {
        state.counters["ratio_to_lab_1024x720"] = m / labMedianMs;
        state.counters["cpu_ratio_to_lab_1024x720"] = c / labCpuMs;
    }
}

void demoStencilBlurArrow(benchmark::State& state)
{
    framebench::apply(framebench::configs[2]);  // stencil shadows, blur and arrow
    timeFrames(state, Reference::none);
}

// The demonstration's scene gives way to the lab's, in the same window and engine.
void switchToLab()
{
    sceneManager->objects.clear();
    sceneManager->controls.clear();
    sceneManager->overlayItems.clear();
    sceneManager->shadowPlanes.clear();
    sceneManager->lights.clear();
    helpOverlay->lines.clear();
    lab = &buildLabScene(width, height);
    showAxes = 0;
    // The demonstration's axes leave point smoothing on; the lab starts without axes and so
    // without it, and the cloud's dots are composited only then (see DotBatch).
    glDisable(GL_POINT_SMOOTH);
    viewYaw = viewPitch = 0.0f;
    cameraMode = 0;
    stencilShadows = 1;
    LabModel& model = lab->model;
    for (const MethodInfo& info : allMethods())
        model.setShown(info.method, true);
    // twenty simulated seconds on the chart and the phase portrait
    model.setPaused(true);
    for (int i = 0; i < 1000; ++i)
        model.stepOnce();
    model.setPaused(false);
    model.set(SettingId::blur, 1.0);
}

void labFrame(benchmark::State& state, bool arrows, bool cloud = false, Reference reference = Reference::demo)
{
    if (!lab)
        switchToLab();
    LabModel& model = lab->model;
    if (model.settings().cloud != cloud) {
        model.set(SettingId::cloud, cloud ? 1.0 : 0.0);
        model.setPaused(true);
        for (int i = 0; i < 1000; ++i)
            model.stepOnce();
        model.setPaused(false);
    }
    model.set(SettingId::arrows, arrows ? 1.0 : 0.0);
    // a full trail: a sample every third tick
    for (int i = 0; i < 30; ++i)
        advanceScene();
    timeFrames(state, reference);
}

// The lab's frame of reference for the larger window: every method, shadows and blur at 1024 x 720.
void labFrameAt1024(benchmark::State& state)
{
    labFrame(state, false);
    labMedianMs = state.counters["median_ms"];
    labCpuMs = state.counters["cpu_ms"];
}

// The median wall and CPU time of `count` frames in a window of that size, after one frame in
// which the panels take the size's layout.
struct Medians {
    double ms, cpu;
};
Medians framesAt(int w, int h, int count)
{
    framebench::resizeWindow(w, h);
    framebench::tickAndDraw();
    std::vector<double> ms, cpu;
    for (int i = 0; i < count; ++i) {
        const double cpuStart = processCpuMs();
        const auto start = std::chrono::steady_clock::now();
        framebench::tickAndDraw();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(processCpuMs() - cpuStart);
    }
    return {median(ms), median(cpu)};
}

// The same frame in a window of 1920 x 1080, the panels and their text laid out for it. On a
// shared machine the load drifts from one benchmark to the next, so the ratio to the frame at
// 1024 x 720 is also taken from rounds that alternate the two sizes, 40 frames each, as the
// median of five rounds' ratios (interleaved_ratio, interleaved_cpu_ratio).
void labFrameAt1920(benchmark::State& state)
{
    framebench::resizeWindow(1920, 1080);
    // the panels follow the new size in their next frame
    framebench::tickAndDraw();
    labFrame(state, false, false, Reference::lab);
    std::vector<double> wall, cpu;
    for (int round = 0; round < 5; ++round) {
        const Medians small = framesAt(width, height, 40);
        const Medians large = framesAt(1920, 1080, 40);
        wall.push_back(large.ms / small.ms);
        cpu.push_back(large.cpu / small.cpu);
    }
    state.counters["interleaved_ratio"] = median(wall);
    state.counters["interleaved_cpu_ratio"] = median(cpu);
    framebench::resizeWindow(width, height);
}

// One frame's physics: 1/60 s at speed 1, that is ceil((1/60) / h) output steps of every method
// with their records, energies, period meters and area factors, and with the cloud on (second
// argument 1) its start states per method too: 300 at h = 0.02, thinned to 75 at h = 0.00125 by
// the cloud's budget of steps per frame (the cloud_points counter).
void physicsOfOneFrame(benchmark::State& state)
{
    LabModel physics;
    if (state.range(1))
        physics.set(SettingId::cloud, 1.0);
    for (int i = 0; i < state.range(0); ++i)
        physics.stepSetting(SettingId::stepSize, -1);
    const int steps = static_cast<int>(std::ceil((1.0 / 60.0) / physics.settings().stepSize - 1e-9));
    physics.setPaused(true);
    long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i)
            physics.stepOnce();
        // a restart now and then keeps the record and explicit Euler where a user sees them
        if (++frames % 20000 == 0)
            physics.restart();
    }
    state.counters["steps_per_frame"] = steps;
    state.counters["h"] = physics.settings().stepSize;
    state.counters["cloud_points"] = physics.ensemble().cloud().points();
}

// Methods from files beside the built-ins: Heun's and Ralston's explicit ones, PEFRL (splitting)
// and the two-stage Gauss-Legendre method (implicit). Read once, before the runs that take them.
bool fileMethodsRead = false;
void readFileMethods()
{
    if (fileMethodsRead)
        return;
    fileMethodsRead = true;
    for (const char* file : {"heun", "ralston3", "pefrl", "gauss-legendre2"}) {
        const MethodFileResult read = readMethodFile(std::string(PENDULUM_SOURCE_DIR "/methods/") + file + ".toml");
        const std::string problem = read.ok() ? LabModel::registerMethod(read.definition) : read.error;
        if (!problem.empty())
            std::fprintf(stderr, "%s\n", problem.c_str());
    }
}

void physicsWithFileMethods(benchmark::State& state)
{
    readFileMethods();
    physicsOfOneFrame(state);
    state.counters["methods"] = static_cast<double>(methodCount());
}

// A panel's content drawn alone into the back buffer, in pixels from the top, in the phase
// portrait's place at this window's layout (about 300 x 450 pixels), finished by the GL: every
// method shown, twenty seconds run. The CPU time of the whole process (the software GL's threads
// too) per draw, median of the repetitions.
void panelContent(benchmark::State& state, bool stability)
{
    if (!lab)
        switchToLab();
    static PhasePanel* phase = nullptr;
    if (!phase)
        phase = new PhasePanel(lab->model);
    PanelContent& content = stability ? static_cast<PanelContent&>(*lab->stability) : *phase;
    const PanelRect strip{0, 0, 297, titleStripHeight}, body{0, titleStripHeight, 297, 441};
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    content.drawContent(strip, body);  // the regions are made here, once
    glFinish();
    std::vector<double> cpu;
    for (auto _ : state) {
        const double start = processCpuMs();
        content.drawContent(strip, body);
        glFinish();
        cpu.push_back(processCpuMs() - start);
    }
    state.counters["cpu_ms"] = median(cpu);
    if (stability) {
        // the regions of every method made anew: when the methods shown or the window change
        const double start = processCpuMs();
        stability::Regions regions;
        regions.update(lab->model.shownMethods(), stability::windowFor(0.0));
        state.counters["regions_made_ms"] = processCpuMs() - start;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string snapshot;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--snapshot=", 11) == 0) {
            snapshot = argv[i] + 11;
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }

    std::srand(0);
    Engine::instanceInWindow(&argc, argv, width, height);
    buildScene();
    framebench::resizeWindow(width, height);

    if (!snapshot.empty()) {
        switchToLab();
        for (int i = 0; i < 30; ++i)
            framebench::tickAndDraw();
        return framebench::writeFrontBuffer(snapshot.c_str()) ? 0 : 1;
    }

    benchmark::RegisterBenchmark("frame/1024x720/demo_stencil_blur_arrow", demoStencilBlurArrow)
        ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/1024x720/lab_all_methods_stencil_blur", labFrameAt1024)
        ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/1024x720/lab_all_methods_stencil_blur_arrows",
        [](benchmark::State& s) { labFrame(s, true); })
        ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/1024x720/lab_all_methods_stencil_blur_cloud",
        [](benchmark::State& s) { labFrame(s, false, true); })
        ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/1920x1080/lab_all_methods_stencil_blur", labFrameAt1920)
        ->UseManualTime()->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("panel/stability_content", [](benchmark::State& s) { panelContent(s, true); })
        ->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("panel/phase_content", [](benchmark::State& s) { panelContent(s, false); })
        ->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
    // h = 0.02 (one step a frame) and h = 0.00125 (fourteen), without and with the cloud
    benchmark::RegisterBenchmark("physics/one_frame_all_methods", physicsOfOneFrame)
        ->Args({0, 0})->Args({4, 0})->Args({0, 1})->Args({4, 1})->Unit(benchmark::kMicrosecond);
    // last: the methods it reads stay in the registry; h = 0.00125 with the cloud
    benchmark::RegisterBenchmark("physics/one_frame_with_four_file_methods", physicsWithFileMethods)
        ->Args({4, 1})->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
