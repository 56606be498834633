#pragma once
#include <functional>

class SceneObject;

// One step of the scene's construction, as the observer of buildScene sees it.
struct SceneStep {
    const char* name;     // what the step built, e.g. "back wall (wood.bmp)"
    SceneObject* object;  // the scene object it built, or null for the planes and the light
};
// Called right after each step; a timer measures the step, a program beside the demonstration
// can take hold of an object (the pendulum, say) without building the scene again.
using SceneObserver = std::function<void(const SceneStep&)>;

// Makes what swings from the stand. The demonstration's is its Pendulum; the lab puts its bobs
// there. Called where the pendulum is created, so its help lines and panels come first.
using SwingFactory = std::function<SceneObject*()>;

// Builds the demonstration's one fixed scene into the engine's scene manager: the pendulum, the
// room, the platform, the shadow planes and the light. Needs the engine (window, scene manager,
// help text) to exist. The entry point, the end-to-end tests, the frame benchmark, the start-up
// breakdown and the lab share it; the lab passes its own swing.
void buildScene(const SceneObserver& observer = nullptr, const SwingFactory& makeSwing = {});
