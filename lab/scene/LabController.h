#pragma once
#include "lab/model/Commands.h"
#include "lab/model/LabModel.h"
#include "scene/SceneObject.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

class LabPanel;
class ScreenshotTaker;

// Runs the lab: each tick it advances the model by as many steps of h as real time asks for (see
// RealTimePacer), and it does what the command table says for each key. It draws nothing; it
// joins the scene after the room so that it sees every key the engine passes on.
class LabController : public SceneObject {
public:
    explicit LabController(LabModel& model);

    void draw() override {}
    void update() override;
    void onKey(int key) override;
    void onSpecialKey(int key, int x, int y) override;

    // A command's key, as if pressed (direction: -1 or +1 for a pair's keys).
    void run(const Command& command, int direction);

    // Whether the picture holds still: paused, no message showing, no bob dragged.
    bool pictureHoldsStill() const;

    // Wired up by the scene's assembly.
    std::vector<LabPanel*> panels;
    ScreenshotTaker* screenshots = nullptr;
    // The bob drags: while one runs, the simulation holds still.
    std::function<bool()> bobDragged;
    // Called once, at the first tick: the main loop runs.
    std::function<void()> started;
    // Called at the end of every tick, once the model has moved on (the bobs sample their trail).
    std::function<void()> afterTick;

private:
    void press(KeyStroke key);
    void exportCsv();
    void exportSection();
    // A CSV file named by the moment (and the suffix) through the one file writer, and where it
    // went, on the screen and the console.
    void writeCsv(const std::string& suffix, const std::function<long(std::FILE*)>& write);
    void screenshot();
    void exportExperiment();
    void restoreView();

    LabModel& model;
    std::chrono::steady_clock::time_point lastTick;
    bool haveLastTick = false;
    double heldDomeAngle = 0.0;
};
