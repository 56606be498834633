#pragma once
#include "lab/model/LabModel.h"

class LabBobs;
class LabController;
class TimeChart;
class LabPanel;
class NumbersPanel;
class HelpScreen;
class StabilityPanel;
class ScreenshotTaker;

// The lab's scene: the demonstration's room, stand, shadows and light built by the same recipe,
// with the lab's bobs where the pendulum swings, the controller that runs them, and the panels
// (time chart, phase portrait or stability regions, numbers), the bob handles, the help and the screenshot taker as
// control objects. Everything is owned by the scene manager for the life of the process, as in
// the demonstration; the model lives here.
struct LabScene {
    LabModel model;
    LabBobs* bobs = nullptr;
    LabController* controller = nullptr;
    TimeChart* chart = nullptr;
    LabPanel* chartPanel = nullptr;
    LabPanel* phasePanel = nullptr;  // the phase portrait, or the stability panel in its place
    StabilityPanel* stability = nullptr;
    LabPanel* numbersPanel = nullptr;
    NumbersPanel* numbers = nullptr;
    HelpScreen* help = nullptr;
    ScreenshotTaker* screenshots = nullptr;
};

// Needs the engine (window, scene manager, help text). Panels are laid out for a window of
// width x height pixels, then follow the window's real size. The engine's help lines give way
// to the lab's own help (key h).
LabScene& buildLabScene(int width, int height);

// The mouse wheel turned by `notches` (down for more than 0) over window pixel (x, y): over the
// numbers it scrolls their rows.
void wheelOver(LabScene& scene, int x, int y, int notches);
