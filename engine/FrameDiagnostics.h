#pragma once

// Optional checks at the end of every frame, both off by default:
// - built with PENDULUM_GL_CHECKS, a GL error raised since the previous frame prints one line
//   starting "GL error";
// - built with PENDULUM_STARTUP_TIMING, the first frame prints the wall
//   clock time at which it was shown, for measuring start-up from outside.
void frameDiagnostics();
