/*
 * Lets the pointer grab one bob: takes tests the cursor against the circle LabBobs found on screen
 * in its last draw, press and release set and clear held, drag turns the cursor into a start angle
 * through the swing plane, and drawOverlay rings the bob while hovered and not held.
 */
#include "lab/scene/BobHandle.h"

#include "engine/shared/Overlay.h"
#include "lab/scene/LabBobs.h"
#include "lab/model/LabModel.h"
#include "pendulum/Angles.h"
#include "pendulum/PendulumDrawing.h"

#include <GL/gl.h>
#include <cmath>

namespace {
constexpr float grabMargin = 2.0f;  // pixels beyond the bob's picture that still pick it up
}

BobHandle::BobHandle(LabBobs& bobs, LabModel& model, int bob) : bobs(bobs), model(model), bob(bob)
{
}

bool BobHandle::takes(int x, int y) const
{
    // A bob past onScreen, hidden, or left at radius 0 because it did not project in the last draw
    // cannot be taken.
    if (static_cast<size_t>(bob) >= bobs.onScreen.size() || !bobs.shown(bob))
        return false;
    const LabBobs::OnScreen& s = bobs.onScreen[static_cast<size_t>(bob)];
    if (s.radius <= 0.0f)
        return false;
    const float r = s.radius + grabMargin;
    const float dx = static_cast<float>(x) - s.x, dy = static_cast<float>(y) - s.y;
    // With a drawn radius of 10 the cursor counts within 12 pixels of the centre, compared
    // squared.
    return dx * dx + dy * dy <= r * r;
}

void BobHandle::press(int, int)
{
    held = true;
}

void BobHandle::drag(int x, int y)
{
    if (held)
        dragTo(x, y);
}

void BobHandle::dragTo(int x, int y)
{
    double px, py;
    if (!bobs.pointInSwingPlane(static_cast<float>(x), static_cast<float>(y), px, py))
        return;
    const double dx = px - standPivot.x, dy = py - standPivot.y;
    // A point at the pivot has no direction to give an angle, so it is ignored.
    if (std::hypot(dx, dy) < 1e-6)
        return;
    // theta from the upward vertical: x = L sin theta, y = L cos theta
    model.setStartAngleDegrees(radiansToDegrees(std::atan2(dx, dy)));
}

void BobHandle::drawOverlay()
{
    if (held || !hovered || static_cast<size_t>(bob) >= bobs.onScreen.size() || !bobs.shown(bob))
        return;
    // a ring round the bob under the cursor: it can be picked up
    const LabBobs::OnScreen& s = bobs.onScreen[static_cast<size_t>(bob)];
    glPushMatrix();
        beginOverlay();
        glLoadIdentity();
        glEnable(GL_BLEND);
        glLineWidth(2.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
        glBegin(GL_LINE_LOOP);
            // 32 segments at 4 pixels outside the bob's radius, in the overlay's coordinates with
            // the modelview reset.
            for (int i = 0; i < 32; ++i) {
                const double a = 2.0 * pi * i / 32.0;
                glVertex2d(s.x + (s.radius + 4.0) * std::cos(a), s.y + (s.radius + 4.0) * std::sin(a));
            }
        glEnd();
        glLineWidth(1.0f);
        endOverlay();
    glPopMatrix();
}
