// Where start-up time goes, step by step, without the start-up question: the engine (GLUT, the
// window, the GL report and initial state), each step of the entry point's own scene assembly
// (textures with their mipmaps, the platform's mesh, the planes and the light), and the
// first frame (the driver compiles its first pipelines there). Prints one line per step in
// milliseconds and the total; run under Xvfb from the project root.

#include "engine/Callbacks.h"
#include "engine/Engine.h"
#include "engine/SceneAssembly.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::pair<std::string, double>> steps;
Clock::time_point stepStart;

void endStep(const char* name)
{
    const Clock::time_point now = Clock::now();
    steps.emplace_back(name, std::chrono::duration<double, std::milli>(now - stepStart).count());
    stepStart = now;
}

bool firstFrameDone = false;

void firstFrame()
{
    if (firstFrameDone)
        return;
    endStep("window shown (mapped and exposed)");
    onDisplay();
    glFinish();
    endStep("first frame (drawn and finished)");
    firstFrameDone = true;
}

}  // namespace

int main(int argc, char** argv)
{
    stepStart = Clock::now();
    std::srand(0);
    Engine::instanceInWindow(&argc, argv, 600, 600);
    endStep("engine: GLUT, window, GL report, initial state");

    // The entry point's own scene, each step timed on its own.
    buildScene([](const SceneStep& step) { endStep(step.name); });

    // As in the main loop: the first frame is drawn when the window is first exposed.
    glutDisplayFunc(firstFrame);
    while (!firstFrameDone) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    glutDisplayFunc(onDisplay);
    onDisplay();
    glFinish();
    endStep("second frame, for comparison");

    double total = 0.0;
    std::printf("\nstart-up steps (ms)\n");
    for (const auto& [name, ms] : steps) {
        std::printf("%9.2f  %s\n", ms, name.c_str());
        if (name.rfind("second frame", 0) != 0)
            total += ms;
    }
    std::printf("%9.2f  total to the first frame (from main, without the question)\n", total);
    return 0;
}
