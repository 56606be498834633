#pragma once

// Builds the demonstration's one fixed scene into the engine's scene manager: the pendulum, the
// room, the platform, the shadow planes and the light. Needs the engine (window, scene manager,
// help text) to exist. The entry point, the end-to-end tests and the frame benchmark share it.
void buildScene();
