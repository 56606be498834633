#pragma once

class Pendulum;

// The demonstration's scene in the engine's window, without the start-up question, and the
// settings the frame benchmark compares.
namespace framebench {

struct Config {
    const char* name;
    int stencilShadows;
    int blurAndArrow;  // motion blur and the velocity arrow together
    int topView;
};

// Plain shadows, stencil shadows, stencil shadows with blur and arrow, the top view.
extern const Config configs[4];

// The pendulum of the assembled scene.
Pendulum* pendulum();

// Resizes the window and waits until the engine's reshape callback has seen the new size.
void resizeWindow(int width, int height);

// Applies a configuration and ticks the scene long enough for a full motion-blur trail.
void apply(const Config& config);

// One tick and one complete frame, finished by the GL before returning.
void tickAndDraw();

// What every frame costs at least: the clear and the buffer swap.
void emptyFrame();

// Writes what the window shows as a binary PPM, top row first (24-bit TrueColor screens).
bool writeFrontBuffer(const char* path);

}  // namespace framebench
