#include "lab/scene/LabController.h"

#include "engine/shared/EngineState.h"
#include "lab/present/CsvExport.h"
#include "lab/panels/ErrorChart.h"
#include "lab/present/FileExport.h"
#include "lab/panels/HelpScreen.h"
#include "lab/scene/LabBobs.h"
#include "lab/panels/LabPanel.h"
#include "lab/scene/ScreenshotTaker.h"
#include "objects/Universe.h"
#include "scene/Camera.h"

#include <GL/freeglut.h>
#include <ctime>
#include <iostream>

namespace {

constexpr auto messageTime = std::chrono::seconds(8);

// "name in /dir" for the screen, "/dir/name" for the console.
std::string fileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LabController::LabController(LabState& state, LabBobs& bobs) : lab(state), bobs(bobs)
{
}

void LabController::update()
{
    if (started) {
        started();
        started = nullptr;
    }
    const auto now = std::chrono::steady_clock::now();
    const double realSeconds =
        haveLastTick ? std::chrono::duration<double>(now - lastTick).count() : 0.0;
    lastTick = now;
    haveLastTick = true;

    // A pause holds the whole picture: the sky dome, which turns a little every frame, too.
    if (lab.paused())
        domeAngle = heldDomeAngle;
    else
        heldDomeAngle = domeAngle;

    if (bobDragged && bobDragged()) {
        // the start angle follows the cursor; nothing runs until the bob is let go
        pace.reset();
    } else if (!lab.paused()) {
        const int steps = pace.stepsFor(realSeconds, lab.speed(), lab.stepSize(), secondsPerStep);
        if (steps > 0) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < steps; ++i)
                lab.step();
            const double perStep =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                steps;
            secondsPerStep = secondsPerStep > 0.0 ? 0.8 * secondsPerStep + 0.2 * perStep : perStep;
        }
    }
    bobs.sampleTrail();
}

void LabController::onKey(int key)
{
    for (const MethodInfo& info : allMethods())
        if (key == info.labKey) {
            lab.toggle(info.method);
            return;
        }
    switch (key) {
    case 't': lab.toggleExact(); break;
    case 'C': lab.nextChartMode(); break;
    case 'P': lab.toggleSection(); break;
    case 'd': lab.nextFriction(); bobs.clearTrail(); pace.reset(); break;
    case 'n': lab.toggleDrive(); bobs.clearTrail(); pace.reset(); break;
    case 'A': lab.toggleCloud(); bobs.clearTrail(); pace.reset(); break;
    case ' ':
        lab.setPaused(!lab.paused());
        pace.reset();
        break;
    case '.':
        if (lab.paused())
            lab.step();
        break;
    case 'r':
        lab.restart();
        bobs.clearTrail();
        pace.reset();
        break;
    case '[': lab.halveStepSize(); pace.reset(); break;
    case ']': lab.doubleStepSize(); pace.reset(); break;
    case '-': lab.halveSpeed(); pace.reset(); break;
    case '=': lab.doubleSpeed(); pace.reset(); break;
    case 'G': lab.nextPlanet(); bobs.clearTrail(); pace.reset(); break;
    case '{': lab.changeLength(-0.5); bobs.clearTrail(); pace.reset(); break;
    case '}': lab.changeLength(0.5); bobs.clearTrail(); pace.reset(); break;
    case '(': lab.tightenTolerance(); bobs.clearTrail(); pace.reset(); break;
    case ')': lab.loosenTolerance(); bobs.clearTrail(); pace.reset(); break;
    case 'y':
        if (chart)
            chart->logarithmic = !chart->logarithmic;
        break;
    case 'h':
        if (help)
            help->shown = !help->shown;
        break;
    case 'm':
        bobs.motionBlur = !bobs.motionBlur;
        if (bobs.motionBlur)
            bobs.clearTrail();
        break;
    case 'v': bobs.showVector = !bobs.showVector; break;
    case 'e': exportCsv(); break;
    case 'i':
        if (screenshots) {
            const std::string path =
                fileexport::freshPath(".", fileexport::stem(std::time(nullptr)), ".png");
            screenshots->request(path, [this, path](bool ok, const std::string& error) {
                const std::string dir = fileexport::workingDirectory();
                if (ok) {
                    say("Wrote " + fileName(path) + " (" + std::to_string(windowWidth) + " x " +
                        std::to_string(windowHeight) + ") in " + dir);
                    std::cout << "Wrote " << dir << "/" << fileName(path) << std::endl;
                } else {
                    say("Cannot write " + fileName(path) + " in " + dir + ": " + error, true);
                    std::cerr << "Cannot write " << dir << "/" << fileName(path) << ": " << error
                              << std::endl;
                }
            });
        }
        break;
    case 'b': restoreView(); break;
    default: break;
    }
}

void LabController::onSpecialKey(int key, int, int)
{
    switch (key) {
    // Page Up always widens the swing, on whichever side it is.
    case GLUT_KEY_PAGE_UP: lab.nudgeAmplitude(5.0); break;
    case GLUT_KEY_PAGE_DOWN: lab.nudgeAmplitude(-5.0); break;
    default: return;
    }
    bobs.clearTrail();
    pace.reset();
}

void LabController::exportCsv()
{
    const std::string path =
        fileexport::freshPath(".", fileexport::stem(std::time(nullptr)), ".csv");
    long rows = 0;
    const fileexport::Result result =
        fileexport::writeWhole(path, [&](std::FILE* out, std::string&) {
            rows = csvexport::write(out, lab);
            return true;
        });
    const std::string dir = fileexport::workingDirectory();
    if (result.ok) {
        say("Wrote " + fileName(path) + " (" + std::to_string(rows) + " rows) in " + dir);
        std::cout << "Wrote " << dir << "/" << fileName(path) << " (" << rows << " rows)"
                  << std::endl;
    } else {
        say("Cannot write " + fileName(path) + " in " + dir + ": " + result.error, true);
        std::cerr << "Cannot write " << dir << "/" << fileName(path) << ": " << result.error
                  << std::endl;
    }
}

void LabController::restoreView()
{
    *camera = Camera();
    camera->moveBackward(22.0f);
    viewYaw = 0.0f;
    viewPitch = 0.0f;
    cameraMode = 0;
    for (LabPanel* panel : panels)
        panel->restore();
}

void LabController::say(const std::string& text, bool problem)
{
    status = text;
    statusIsProblem = problem;
    statusUntil = std::chrono::steady_clock::now() + messageTime;
}

bool LabController::pictureHoldsStill() const
{
    return lab.paused() && message().empty() && !(bobDragged && bobDragged());
}

std::string LabController::message() const
{
    return std::chrono::steady_clock::now() < statusUntil ? status : std::string();
}
