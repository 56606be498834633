#include "lab/BobHandle.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"
#include "lab/LabBobs.h"
#include "lab/LabState.h"
#include "pendulum/Angles.h"
#include "pendulum/PendulumDrawing.h"

#include <GL/gl.h>
#include <cmath>

namespace {
constexpr int parked = -100000;  // far outside any window: nothing to hit
constexpr double pi = 3.14159265358979323846;
}

BobHandle::BobHandle(LabBobs& bobs, LabState& state, int bob)
    : ControlObject(nullptr), bobs(bobs), lab(state), bob(bob)
{
    x = y = parked;
}

void BobHandle::follow()
{
    const LabBobs::OnScreen& s = bobs.onScreen[bob];
    if (s.radius <= 0.0f) {
        x = y = parked;
        width = height = 0;
        return;
    }
    // The hit area runs from x - 3 to x + width + 3 and from y to y + height + 15.
    const int r = static_cast<int>(std::ceil(s.radius)) + 2;
    x = static_cast<int>(s.x) - r + 3;
    width = 2 * r - 6;
    y = static_cast<int>(s.y) - r;
    height = std::max(1, 2 * r - 15);
}

void BobHandle::dragTo()
{
    // The engine moves a grabbed panel with the cursor; only a move drag says where the cursor
    // is, so an edge drag is turned into one from the next motion on.
    if (dragMode != 0) {
        dragMode = 0;
        return;
    }
    const float cx = static_cast<float>(mouseX + (x - grabOriginX));
    const float cy = static_cast<float>(mouseY + (y - grabOriginY));
    double px, py;
    if (!bobs.pointInSwingPlane(cx, cy, px, py))
        return;
    const double dx = px - standPivot.x, dy = py - standPivot.y;
    if (std::hypot(dx, dy) < 1e-6)
        return;
    // theta from the upward vertical: x = L sin theta, y = L cos theta
    lab.setStartAngleDegrees(radiansToDegrees(std::atan2(dx, dy)));
    bobs.clearTrail();
}

void BobHandle::draw()
{
    if (dragged()) {
        dragTo();
        return;
    }
    follow();
    if (highlight != 1 || !bobs.shown(bob))
        return;
    // a ring round the bob under the cursor: it can be picked up
    const LabBobs::OnScreen& s = bobs.onScreen[bob];
    glPushMatrix();
        beginOverlay();
        glLoadIdentity();
        glEnable(GL_BLEND);
        glLineWidth(2.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
        glBegin(GL_LINE_LOOP);
            for (int i = 0; i < 32; ++i) {
                const double a = 2.0 * pi * i / 32.0;
                glVertex2d(s.x + (s.radius + 4.0) * std::cos(a), s.y + (s.radius + 4.0) * std::sin(a));
            }
        glEnd();
        glLineWidth(1.0f);
        endOverlay();
    glPopMatrix();
}
