// Where start-up time goes, step by step, without the start-up question: the engine (GLUT, the
// window, the GL report and initial state), each scene object's construction in the entry point's
// order (textures with their mipmaps, the platform's mesh), the planes and the light, and the
// first frame (the driver compiles its first pipelines there). Prints one line per step in
// milliseconds and the total; run under Xvfb from the project root.

#include "engine/Callbacks.h"
#include "engine/Engine.h"
#include "engine/shared/EngineState.h"
#include "objects/BackWall.h"
#include "objects/Ground.h"
#include "objects/LeftWall.h"
#include "objects/Platform.h"
#include "objects/RightWall.h"
#include "objects/Universe.h"
#include "pendulum/Pendulum.h"
#include "scene/Light.h"
#include "scene/SceneManager.h"
#include "scene/ShadowPlane.h"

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

    // The entry point's order, each object timed on its own.
    Pendulum* pendulum = new Pendulum;
    framePeriodMs = 30;
    endStep("pendulum and its graph");
    sceneManager->addObject(new BackWall);
    endStep("back wall (wood.bmp)");
    sceneManager->addObject(new LeftWall);
    endStep("left wall (a.bmp)");
    sceneManager->addObject(new RightWall);
    endStep("right wall (brick.bmp, door.bmp)");
    sceneManager->addObject(new Ground);
    endStep("ground (ground.bmp)");
    sceneManager->addObject(pendulum);
    sceneManager->addObject(new Universe);
    endStep("sky dome (dome.bmp)");
    sceneManager->addObject(new Platform);
    endStep("platform (tow.obj, tow.mtl, normals, display list)");
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, -4.95f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, 0.0f, -25.95f}, {0.0f, 0.0f, -1.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({-25.95f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({25.95f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
    Light* light = new Light;
    light->setPosition(50.0f, 55.0f, 50.0f, 0.0f);
    light->setColour(0.8f, 0.8f, 0.8f, 0.0f);
    sceneManager->addLight(light);
    endStep("shadow planes and light");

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
