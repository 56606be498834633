#include "engine/SceneAssembly.h"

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

void buildScene(const SwingFactory& makeSwing)
{
    // The pendulum comes first so that its help lines and graph panel follow the engine's, but
    // it joins the scene after the room: objects are drawn, ticked and sent keys in list order.
    SceneObject* pendulum = makeSwing ? makeSwing() : new Pendulum;
    framePeriodMs = 30;

    sceneManager->addObject(new BackWall);
    sceneManager->addObject(new LeftWall);
    sceneManager->addObject(new RightWall);
    sceneManager->addObject(new Ground);
    sceneManager->addObject(pendulum);
    sceneManager->addObject(new Universe);
    sceneManager->addObject(new Platform);

    // Each plane lies 0.05 inside the room in front of its surface, its normal pointing out.
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, -4.95f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({0.0f, 0.0f, -25.95f}, {0.0f, 0.0f, -1.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({-25.95f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}));
    sceneManager->addShadowPlane(new ShadowPlane({25.95f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));

    Light* light = new Light;
    light->setPosition(50.0f, 55.0f, 50.0f, 0.0f);  // directional
    light->setColour(0.8f, 0.8f, 0.8f, 0.0f);
    sceneManager->addLight(light);
}
