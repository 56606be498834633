#include "lab/scene/LabScene.h"

#include "engine/SceneAssembly.h"
#include "engine/platform/Rasteriser.h"
#include "engine/shared/EngineState.h"
#include "lab/scene/BobHandle.h"
#include "lab/panels/HelpScreen.h"
#include "lab/scene/LabBobs.h"
#include "lab/scene/LabController.h"
#include "lab/panels/LabPanel.h"
#include "lab/gl/LabText.h"
#include "lab/panels/PhasePanel.h"
#include "lab/scene/ScreenshotTaker.h"
#include "lab/panels/NumbersPanel.h"
#include "lab/panels/StabilityPanel.h"
#include "lab/panels/TimeChart.h"
#include "objects/Universe.h"
#include "overlay/HelpOverlay.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int labTickMs = 15;  // up to about 60 frames a second

// For the window's text and the panels setting; the numbers as high as their rows, one per method
// shown and the exact motion.
panellayout::Layout layoutFor(const LabModel& model, int width, int height)
{
    const int rows = static_cast<int>(model.shownMethods().size()) + (model.settings().truthShown ? 1 : 0);
    const TextStyle style = labtext::style(width, height, model.view().textSize);
    return panellayout::layout(width, height, style, rows, model.view().panels);
}

// The phase portrait's place shows the stability panel instead while the view asks for it (key S).
class PhaseOrStability : public PanelContent {
public:
    PhaseOrStability(const LabModel& model, PanelContent& phase, PanelContent& stability)
        : model(model), phase(phase), stability(stability)
    {
    }
    void drawContent(const PanelRect& strip, const PanelRect& body) override
    {
        (model.view().stability ? stability : phase).drawContent(strip, body);
    }

private:
    const LabModel& model;
    PanelContent& phase;
    PanelContent& stability;
};

}  // namespace

LabScene& buildLabScene(int width, int height)
{
    static LabScene* built = nullptr;
    if (built)
        return *built;
    built = new LabScene;
    LabScene& scene = *built;

    // Where hidden fragments cost their shading, the dome is drawn only where the sky can show.
    const auto skyWhereSeen = [](const SceneStep& step) {
        if (auto* sky = dynamic_cast<Universe*>(step.object))
            sky->onlyThroughOpenings = platform::shadesHiddenFragments();
    };
    buildScene(skyWhereSeen, [&scene]() -> SceneObject* {
        scene.bobs = new LabBobs(scene.model);
        scene.bobs->cullFarSides = platform::shadesHiddenFragments();
        return scene.bobs;
    });
    framePeriodMs = labTickMs;
    // The room's stencil shadows drawn with the receivers marked as they are drawn: the same
    // picture with the room's surfaces filled once, not twice.
    sceneManager->markReceiversWhileDrawing = true;
    // The lab lists every key in its own help, in English.
    helpOverlay->lines.clear();

    scene.controller = new LabController(scene.model);
    sceneManager->addObject(scene.controller);

    scene.chart = new TimeChart(scene.model);
    const LabModel& model = scene.model;
    scene.chartPanel = new LabPanel(
        scene.chart, [&model](int w, int h) { return layoutFor(model, w, h).chart; }, width, height);
    auto* phase = new PhasePanel(scene.model);
    scene.stability = new StabilityPanel(scene.model);
    auto* phaseOrStability = new PhaseOrStability(scene.model, *phase, *scene.stability);
    scene.phasePanel = new LabPanel(
        phaseOrStability, [&model](int w, int h) { return layoutFor(model, w, h).phase; }, width, height);
    auto* numbers = new NumbersPanel(scene.model);
    scene.numbers = numbers;
    scene.numbersPanel = new LabPanel(
        numbers, [&model](int w, int h) { return layoutFor(model, w, h).table; }, width, height);
    for (LabPanel* panel : {scene.chartPanel, scene.phasePanel, scene.numbersPanel}) {
        panel->theme = [&model] { return model.view().theme; };
        sceneManager->addControl(panel);
        scene.controller->panels.push_back(panel);
    }

    // Not panels: a panel over a bob is grabbed first. A handle a bob; methods that join later get
    // theirs when they do.
    auto handles = std::make_shared<std::vector<BobHandle*>>();
    const auto handleEveryBob = [handles] {
        for (int b = static_cast<int>(handles->size()); b < built->bobs->bobCount(); ++b) {
            auto* handle = new BobHandle(*built->bobs, built->model, b);
            handles->push_back(handle);
            sceneManager->addOverlayItem(handle);
        }
    };
    handleEveryBob();
    scene.controller->bobDragged = [handles]() {
        for (const BobHandle* h : *handles)
            if (h->dragged())
                return true;
        return false;
    };

    scene.help = new HelpScreen(scene.model);
    sceneManager->addOverlayItem(scene.help);
    scene.screenshots = new ScreenshotTaker;
    sceneManager->addOverlayItem(scene.screenshots);  // last: it reads the finished picture

    LabBobs* bobs = scene.bobs;
    scene.controller->afterTick = [bobs, handleEveryBob] {
        handleEveryBob();
        bobs->sampleTrail();
    };
    labtext::prepare();
    scene.controller->screenshots = scene.screenshots;
    return scene;
}

void wheelOver(LabScene& scene, int x, int y, int notches)
{
    const LabPanel* panel = scene.numbersPanel;
    if (!panel || !panel->shown())
        return;
    const PanelRect f = panel->frame();
    if (x >= f.left && x < f.right() && y >= f.top && y < f.bottom())
        scene.numbers->scroll(notches);
}
