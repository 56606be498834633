#pragma once
#include "lab/present/DotLayer.h"

#include <GL/gl.h>

// Points of size 3 (or another odd size) drawn as GL would draw them (no smoothing, "source alpha, one minus source
// alpha" blending, the clip planes and the window cutting each point by its centre), but
// composited on the CPU and handed to GL as one textured quad: a software GL spends about a
// microsecond on each point it sets up, and the lab's area cloud has thousands. With point
// smoothing on (the axes, key o, leave it on) the points are round: GL draws them itself then.
//
//   DotBatch dots;             // keeps its texture from frame to frame
//   dots.begin(l, t, r, b);    // takes the present matrices, viewport and scissor; the box is
//                              // what the enabled clip planes let through (in x, y as below);
//                              // a fifth argument gives the points' size
//   dots.add(x, y, colour);    // as glVertex2f in GL_POINTS, colour as glColor4f would give it
//   dots.end();                // draws them; the GL state is left as it was
class DotBatch {
public:
    DotBatch() = default;
    DotBatch(const DotBatch&) = delete;
    DotBatch& operator=(const DotBatch&) = delete;

    void begin(float left, float top, float right, float bottom, int size = DotLayer::dotSize);
    void add(float x, float y, const float rgba[4]);
    void end();

private:
    DotLayer layer;
    float modelview[16] = {}, projection[16] = {};
    GLint viewport[4] = {};
    float keepLeft = 0.0f, keepTop = 0.0f, keepRight = 0.0f, keepBottom = 0.0f;
    bool planeOn[6] = {};
    bool byGl = false;  // smoothing on: the points go to GL as they come
    int pointSize = DotLayer::dotSize;
    GLuint texture = 0;
    int textureWindow = 0;  // the GLUT window whose context made the texture
};
