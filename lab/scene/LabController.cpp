/*
 * Runs the lab once per tick and turns keys into model changes and file exports. Each update fires
 * the one-shot started callback, measures the real seconds since the previous tick, holds or
 * records the dome angle by the pause state, and copies the view's shadow option into the engine's
 * stencil flag. It then either holds the model still while a bob is dragged or advances it by the
 * elapsed time, and ends with afterTick. Every export names its file by the current time, writes
 * it whole through fileexport, and reports where it went on screen and on the console.
 */
#include "lab/scene/LabController.h"

#include "engine/shared/EngineState.h"
#include "lab/model/Experiment.h"
#include "lab/panels/LabPanel.h"
#include "lab/present/CsvExport.h"
#include "lab/present/FileExport.h"
#include "lab/present/SectionExport.h"
#include "lab/scene/ScreenshotTaker.h"
#include "objects/Universe.h"
#include "scene/Camera.h"

#include <ctime>
#include <iostream>

namespace {

// "name in /dir" for the screen, "/dir/name" for the console.
std::string fileName(const std::string& path)
{
    // Keeps what follows the last slash, so "./x.csv" gives "x.csv"; a path without a slash is
    // returned as it is.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LabController::LabController(LabModel& model) : model(model)
{
}

void LabController::update()
{
    // Cleared after its call, so the callback runs on the first tick only.
    if (started) {
        started();
        started = nullptr;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first tick advances by zero seconds, because lastTick holds no earlier time to measure
    // from.
    const double realSeconds =
        haveLastTick ? std::chrono::duration<double>(now - lastTick).count() : 0.0;
    lastTick = now;
    haveLastTick = true;

    // A pause holds the whole picture: the sky dome, which turns a little every frame, too.
    if (model.paused())
        domeAngle = heldDomeAngle;
    else
        heldDomeAngle = domeAngle;
    // The shadows are the engine's: a file or the page may have set the view option.
    stencilShadows = model.view().shadows ? 1 : 0;

    // bobDragged may be unset (empty), so it is tested before it is called.
    if (bobDragged && bobDragged())
        model.holdStill();  // the start angle follows the cursor; nothing runs until the bob is let go
    else
        model.advance(realSeconds);
    if (afterTick)
        afterTick();
}

void LabController::onKey(int key)
{
    press({key, false});
}

void LabController::onSpecialKey(int key, int, int)
{
    press({key, true});
}

void LabController::press(KeyStroke key)
{
    int direction = 0;
    // direction is filled in by commandFor, as -1 or +1 for the keys of a pair.
    if (const Command* c = commandFor(commands(), key, &direction))
        run(*c, direction);
}

void LabController::run(const Command& c, int direction)
{
    switch (c.act) {
    case Act::method: {
        // c.method is an index into allMethods(); a second press of the key shows the method
        // again.
        const Method m = allMethods()[static_cast<size_t>(c.method)].method;
        model.setShown(m, !model.shown(m));
        break;
    }
    case Act::setting: model.stepSetting(c.setting, direction); break;
    case Act::pause: model.setPaused(!model.paused()); break;
    case Act::stepOnce: model.stepOnce(); break;
    case Act::restart: model.restart(); break;
    case Act::exportCsv: exportCsv(); break;
    case Act::exportSection: exportSection(); break;
    case Act::screenshot: screenshot(); break;
    case Act::experiment: exportExperiment(); break;
    case Act::resetView: restoreView(); break;
    case Act::engine:
        // The engine took the key first; the lab follows what it set.
        if (c.setting == SettingId::shadows)
            model.set(SettingId::shadows, stencilShadows ? 1.0 : 0.0);
        break;
    case Act::gesture: break;
    }
}

void LabController::exportCsv()
{
    writeCsv("", [this](std::FILE* out) { return csvexport::write(out, model); });
}

void LabController::exportSection()
{
    // The section is only exported while the drive is on; otherwise only a message appears.
    if (!model.ensemble().section().driven()) {
        model.say("No Poincaré section without the drive (key n)", true);
        return;
    }
    writeCsv("-section", [this](std::FILE* out) { return sectionexport::write(out, model); });
}

void LabController::writeCsv(const std::string& suffix, const std::function<long(std::FILE*)>& write)
{
    // The name is the time stem plus the suffix: for "-section" the file is the stem, then
    // "-section", then ".csv", in the working directory.
    const std::string path =
        fileexport::freshPath(".", fileexport::stem(std::time(nullptr)) + suffix, ".csv");
    long rows = 0;
    const fileexport::Result result =
        fileexport::writeWhole(path, [&](std::FILE* out, std::string&) {
            // The callback always reports success, so whether the export worked depends on
            // writeWhole alone; the row count comes from the exporter's return value.
            rows = write(out);
            return true;
        });
    const std::string dir = fileexport::workingDirectory();
    if (result.ok) {
        model.say("Wrote " + fileName(path) + " (" + std::to_string(rows) + " rows) in " + dir);
        std::cout << "Wrote " << dir << "/" << fileName(path) << " (" << rows << " rows)"
                  << std::endl;
    } else {
        model.say("Cannot write " + fileName(path) + " in " + dir + ": " + result.error, true);
        std::cerr << "Cannot write " << dir << "/" << fileName(path) << ": " << result.error
                  << std::endl;
    }
}

void LabController::exportExperiment()
{
    const std::string path = fileexport::freshPath(".", fileexport::stem(std::time(nullptr)), ".toml");
    const std::string text = experimentText(experimentOf(model));
    const fileexport::Result result = fileexport::writeWhole(path, [&](std::FILE* out, std::string&) {
        // The text is built before the file opens, and the write counts as done only when every
        // byte is written.
        return std::fwrite(text.data(), 1, text.size(), out) == text.size();
    });
    const std::string dir = fileexport::workingDirectory();
    if (result.ok) {
        model.say("Wrote " + fileName(path) + " (the setup as an experiment) in " + dir);
        std::cout << "Wrote " << dir << "/" << fileName(path) << std::endl;
    } else {
        model.say("Cannot write " + fileName(path) + " in " + dir + ": " + result.error, true);
        std::cerr << "Cannot write " << dir << "/" << fileName(path) << ": " << result.error << std::endl;
    }
}

void LabController::screenshot()
{
    // With no screenshot taker wired up, the key does nothing.
    if (!screenshots)
        return;
    const std::string path = fileexport::freshPath(".", fileexport::stem(std::time(nullptr)), ".png");
    // The callback runs later, when the taker draws its overlay, so path is captured by value; the
    // size it reports is the window's size at that moment.
    screenshots->request(path, [this, path](bool ok, const std::string& error) {
        const std::string dir = fileexport::workingDirectory();
        if (ok) {
            model.say("Wrote " + fileName(path) + " (" + std::to_string(windowWidth) + " x " +
                    std::to_string(windowHeight) + ") in " + dir);
            std::cout << "Wrote " << dir << "/" << fileName(path) << std::endl;
        } else {
            model.say("Cannot write " + fileName(path) + " in " + dir + ": " + error, true);
            std::cerr << "Cannot write " << dir << "/" << fileName(path) << ": " << error << std::endl;
        }
    });
}

void LabController::restoreView()
{
    *camera = Camera();
    // A default camera, then moved 22 units back from where it starts.
    camera->moveBackward(22.0f);
    viewYaw = 0.0f;
    viewPitch = 0.0f;
    cameraMode = 0;
    for (LabPanel* panel : panels)
        panel->restore();
}

bool LabController::pictureHoldsStill() const
{
    // A message showing or a drag in progress still changes the picture, so the picture counts as
    // still only when neither is true.
    return model.paused() && model.message().empty() && !(bobDragged && bobDragged());
}
