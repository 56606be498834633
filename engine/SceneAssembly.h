#pragma once
#include <functional>

class SceneObject;

// Makes what swings from the stand. The demonstration's is its Pendulum; the lab puts its bobs
// there. Called where the pendulum is created, so its help lines and panels come first.
using SwingFactory = std::function<SceneObject*()>;

// Builds the demonstration's one fixed scene into the engine's scene manager: the pendulum, the
// room, the platform, the shadow planes and the light. Needs the engine (window, scene manager,
// help text) to exist. The entry point, the lab, the end-to-end tests and the frame benchmark
// share it; the lab passes its own swing.
void buildScene(const SwingFactory& makeSwing = {});
