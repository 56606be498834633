#include "engine/SceneAssembly.h"

#include "engine/platform/RendererStart.h"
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

namespace {

// The room's surfaces are drawn first in every frame, in this many draws.
constexpr int roomSurfaceDraws = 8;

}  // namespace

void buildScene(const SceneObserver& observer, const SwingFactory& makeSwing)
{
    const auto stepDone = [&observer](const char* name, SceneObject* object) {
        if (observer)
            observer(SceneStep{name, object});
    };
    const auto add = [&stepDone](const char* name, SceneObject* object) {
        sceneManager->addObject(object);
        stepDone(name, object);
    };

    // The pendulum comes first so that its help lines and graph panel follow the engine's, but
    // it joins the scene after the room: objects are drawn, ticked and sent keys in list order.
    SceneObject* pendulum = makeSwing ? makeSwing() : new Pendulum;
    framePeriodMs = 30;
    stepDone("pendulum and its graph", pendulum);

    add("back wall (wood.bmp)", new BackWall);
    add("left wall (a.bmp)", new LeftWall);
    add("right wall (brick.bmp, door.bmp)", new RightWall);
    add("ground (ground.bmp)", new Ground);
    sceneManager->addObject(pendulum);
    add("sky dome (dome.bmp)", new Universe);
    add("platform (tow.obj, tow.mtl, normals, display list)", new Platform);

    // Each plane lies 0.05 inside the room in front of its surface, its normal pointing out.
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, -4.95f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, 0.0f, -25.95f}, {0.0f, 0.0f, -1.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({-25.95f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({25.95f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));

    Light* light = new Light;
    light->setPosition(50.0f, 55.0f, 50.0f, 0.0f);  // directional
    light->setColour(0.8f, 0.8f, 0.8f, 0.0f);
    sceneManager->addLight(light);
    // The room's surfaces are the first draws of every frame and most of its pixels: where the GL
    // holds a frame back until it is shown, it may start on them while the rest is issued.
    platform::startRendererAfter(roomSurfaceDraws);
    stepDone("shadow planes and light", nullptr);
}
