#pragma once
#include "scene/Vector3.h"

#include <GL/gl.h>
#include <functional>

struct GLUquadric;

// The pieces a pendulum is drawn from, shared by the demonstration's pendulum and the lab's bobs.
// Positions are bob offsets (x, y) from the pivot in the XY plane; colours and blending are the
// caller's, except where a function says otherwise.

// The demonstration's pivot, on top of the stand.
constexpr Vector3 standPivot{0.0f, 9.0f, 0.0f};

// A solid sphere of `radius` at the bob offset (x, y) from the pivot, `slices` around and as many
// stacks (20 for the demonstration's bob; fewer where a bob is small or only a shadow).
void drawBob(const Vector3& pivot, float x, float y, double radius, int slices = 20);
// A line from the pivot to the bob offset (x, y).
void drawRod(const Vector3& pivot, float x, float y);

// The tangential velocity arrow at the bob offset (x, y): 1.5 |omega| long, perpendicular to the
// rod (below the pivot's height along the motion, above it the other way), a line, a shaft and a
// cone for the head, in the given colour.
void drawVelocityArrow(const Vector3& pivot, float x, float y, double omega, GLUquadric* quadric,
                       const float colour[4]);

// Motion blur over what is drawn so far, from a trail of `samples` positions out of room for
// `length`, oldest first: the frame so far is accumulated with every sample drawn over it by
// `drawSample(j)`, newest first, each adding 1 / length of the picture, so the sample drawn i-th
// ends with weight (length - i) / length and the places of missing samples give the frame back
// unchanged. Confine it with ScissorToBobs.
void accumulateTrail(int samples, int length, const std::function<void(int)>& drawSample);

// The window rectangle (x, y, width, height) that holds the pivot and a bob of `radius` at each of
// the n offsets (xs[i], ys[i]), projected with the current matrices and viewport. Returns false
// when part of it lies behind the eye. Used to confine the accumulation buffer's work.
bool bobsWindowBox(const Vector3& pivot, const double* xs, const double* ys, int n, double radius,
                   GLint box[4]);

// While it lives, drawing is confined to bobsWindowBox of the same bobs (the whole window when the
// box cannot be found); the scissor state from before comes back when it goes, since the panels'
// clipping relies on the whole-window scissor box.
class ScissorToBobs {
public:
    ScissorToBobs(const Vector3& pivot, const double* xs, const double* ys, int n, double radius);
    ~ScissorToBobs();
    ScissorToBobs(const ScissorToBobs&) = delete;
    ScissorToBobs& operator=(const ScissorToBobs&) = delete;

private:
    GLboolean wasOn;
    GLint before[4];
};
