#pragma once
#include "lab/model/LabState.h"
#include "lab/model/RealTimePacer.h"
#include "scene/SceneObject.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class LabBobs;
class LabPanel;
class ErrorChart;
class HelpScreen;
class ScreenshotTaker;

// Runs the lab: each tick it advances every method by as many steps of h as real time asks for
// (see RealTimePacer), and it reacts to the lab's keys. It draws nothing; it joins the scene after
// the room so that it sees every key the engine passes on.
class LabController : public SceneObject {
public:
    LabController(LabState& state, LabBobs& bobs);

    void draw() override {}
    void update() override;
    void onKey(int key) override;
    void onSpecialKey(int key, int x, int y) override;

    // What the panels show besides the state.
    const LabState& state() const { return lab; }
    const RealTimePacer& pacer() const { return pace; }
    // The last export's message, for a few seconds after it.
    std::string message() const;
    // Whether that message reports a failure.
    bool messageIsProblem() const { return statusIsProblem; }
    // Whether the picture holds still: paused, no message showing, no bob dragged.
    bool pictureHoldsStill() const;
    void say(const std::string& text, bool problem = false);

    // Wired up by the scene's assembly.
    std::vector<LabPanel*> panels;
    ErrorChart* chart = nullptr;
    HelpScreen* help = nullptr;
    ScreenshotTaker* screenshots = nullptr;
    // The bob drags: while one runs, the simulation holds still.
    std::function<bool()> bobDragged;
    // Called once, at the first tick: the main loop runs.
    std::function<void()> started;

private:
    void exportCsv();
    void restoreView();

    LabState& lab;
    LabBobs& bobs;
    RealTimePacer pace;
    std::chrono::steady_clock::time_point lastTick;
    bool haveLastTick = false;
    double secondsPerStep = 0.0;
    double heldDomeAngle = 0.0;
    std::string status;
    bool statusIsProblem = false;
    std::chrono::steady_clock::time_point statusUntil;
};
