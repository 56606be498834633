#include "pendulum/PendulumDrawing.h"

#include "objects/WindowBox.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr double radiansPerDegree = 0.017453292519943295;
}

void drawBob(const Vector3& pivot, float x, float y, double radius, int slices)
{
    glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glTranslatef(pivot.x, pivot.y, pivot.z);
        glutSolidSphere(radius, slices, slices);
    glPopMatrix();
}

void drawRod(const Vector3& pivot, float x, float y)
{
    glPushMatrix();
        glTranslatef(pivot.x, pivot.y, pivot.z);
        glBegin(GL_LINES);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3f(x, y, 0.0f);
        glEnd();
    glPopMatrix();
}

void drawVelocityArrow(const Vector3& pivot, float x, float y, double omega, GLUquadric* quadric,
                       const float colour[4])
{
    // Perpendicular to the rod; below the pivot's height this is the way the bob moves for a
    // positive omega, above it the opposite one.
    Vector3 direction = y > 0.0f ? Vector3{-y, x, 0.0f} : Vector3{y, -x, 0.0f};
    normalize(direction);
    Vector3 v = direction * omega;
    v = v * 1.5;

    // Angle between v and -X, in degrees.
    Vector3 along{v.x, v.y, 0.0f};
    Vector3 minusX{-1.0f, 0.0f, 0.0f};
    normalize(along);
    normalize(minusX);
    // Rounding can push the cosine of a vector along the X axis just past 1.
    const double cosine = std::clamp(dot(along, minusX), -1.0, 1.0);
    const double a = std::acos(cosine) / radiansPerDegree;

    // Turn the +Z axis of the cone and the cylinder onto v: first about X by b, then about Y.
    double b;
    if (v.x < 0.0f)
        b = v.y > 0.0f ? -a : a;
    else
        b = v.y < 0.0f ? 180.0 - a : 180.0 + a;
    const double yTurn = v.x < 0.0f ? -90.0 : 90.0;

    glPushMatrix();
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        glTranslatef(pivot.x + x, pivot.y + y, pivot.z);
        glBegin(GL_LINES);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3f(v.x, v.y, 0.0f);
        glEnd();
        glTranslatef(v.x, v.y, 0.0f);
        glRotated(yTurn, 0.0, 1.0, 0.0);
        glRotated(b, 1.0, 0.0, 0.0);
        glutSolidCone(0.1f, 0.4, 20, 20);
    glPopMatrix();

    glPushMatrix();
        glTranslatef(pivot.x + x, pivot.y + y, pivot.z);
        glRotated(yTurn, 0.0, 1.0, 0.0);
        glRotated(b, 1.0, 0.0, 0.0);
        gluCylinder(quadric, 0.05, 0.05, std::sqrt(dot(v, v)), 20, 20);
    glPopMatrix();
}

bool bobsWindowBox(const Vector3& pivot, const double* xs, const double* ys, int n, double radius,
                   GLint box[4])
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    double minX = pivot.x;
    double maxX = minX;
    double minY = pivot.y;
    double maxY = minY;
    for (int j = 0; j < n; ++j) {
        minX = std::min(minX, xs[j] + pivot.x - radius);
        maxX = std::max(maxX, xs[j] + pivot.x + radius);
        minY = std::min(minY, ys[j] + pivot.y - radius);
        maxY = std::max(maxY, ys[j] + pivot.y + radius);
    }

    // A perspective projection maps the box, wholly in front of the eye, into the hull of its
    // projected corners. A corner behind the eye lands beyond the far end of the depth range,
    // where that hull would not hold it (so does one beyond the far plane, not drawn anyway).
    WindowBounds bounds;
    for (int corner = 0; corner < 8; ++corner) {
        GLdouble wx, wy, wz;
        if (!gluProject(corner & 1 ? maxX : minX, corner & 2 ? maxY : minY,
                        pivot.z + (corner & 4 ? radius : -radius), model, projection, viewport,
                        &wx, &wy, &wz) ||
            wz > 1.0)
            return false;
        bounds.add(wx, wy);
    }

    // Smoothed lines spread about a pixel to each side; a few more cover rounding.
    const WindowBox b =
        windowBoxAround(bounds, 4.0, {viewport[0], viewport[1], viewport[2], viewport[3]});
    box[0] = b.x;
    box[1] = b.y;
    box[2] = b.width;
    box[3] = b.height;
    return true;
}

ScissorToBobs::ScissorToBobs(const Vector3& pivot, const double* xs, const double* ys, int n,
                             double radius)
{
    GLint box[4];
    const bool boxed = bobsWindowBox(pivot, xs, ys, n, radius, box);
    wasOn = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, before);
    if (boxed) {
        glScissor(box[0], box[1], box[2], box[3]);
        glEnable(GL_SCISSOR_TEST);
    }
}

ScissorToBobs::~ScissorToBobs()
{
    glScissor(before[0], before[1], before[2], before[3]);
    if (!wasOn)
        glDisable(GL_SCISSOR_TEST);
}

void accumulateTrail(int samples, int length, const std::function<void(int)>& drawSample)
{
    const float weight = 1.0f / static_cast<float>(length);
    glClear(GL_ACCUM_BUFFER_BIT);
    for (int j = samples - 1; j >= 0; --j) {
        drawSample(j);
        glAccum(GL_ACCUM, weight);
    }
    for (int missing = length - samples; missing > 0; --missing)
        glAccum(GL_ACCUM, weight);
    glAccum(GL_RETURN, 1.0f);
}
