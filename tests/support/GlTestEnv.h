#pragma once
#include <GL/freeglut.h>

#include <array>
#include <vector>

// One GLUT window for the whole test binary, opened before the first test by a gtest
// Environment. Tests draw into the back buffer and read it back; the window stays unmapped.
namespace gltest {

constexpr int windowSize = 64;  // the test window is windowSize x windowSize pixels

// The side of the test window actually opened: windowSize, unless the test binary defines its own
// gltest::requestedWindowSize() (the default is a weak definition) to ask for a bigger window.
int requestedWindowSize();

// Puts the GL state back to GL's defaults that matter for drawing tests: identity matrices,
// viewport over the window, no lighting, texturing, blending, depth, stencil, culling or clip
// planes; clears colour (black), depth, stencil and accumulation buffers and any GL error flag.
void resetState();

// Projection and model-view for drawing in window pixels of a side x side window counted from the
// top, as the panels and overlays draw.
void pixelsFromTop(int side);

using Rgba = std::array<unsigned char, 4>;
// The back-buffer pixel at (x, y), with y counted from the BOTTOM as glReadPixels does.
Rgba pixel(int x, int y);
// The same, with y counted from the top, as window and overlay coordinates are.
Rgba pixelFromTop(int x, int y);

// Vertices emitted by `draw` in GL feedback mode (GL_3D_COLOR_TEXTURE), in window coordinates.
struct FeedbackVertex {
    float x, y, z;
    float colour[4];
    float tex[4];
};
std::vector<std::vector<FeedbackVertex>> feedbackPolygons(void (*draw)());

}  // namespace gltest
