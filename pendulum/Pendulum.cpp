#include "pendulum/Pendulum.h"

#include "engine/shared/EngineState.h"
#include "overlay/Graph2D.h"
#include "overlay/HelpOverlay.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>

int trailSampleCounter = 0;

namespace {

constexpr float pivotHeight = 9.0f;
constexpr double radiansPerDegree = 0.017453292519943295;

// The window rectangle (x, y, width, height) that holds everything the trail draws: the box
// around the pivot and each trail bob, projected with the current matrices and viewport. A
// perspective projection maps the box, wholly in front of the eye, into the hull of its projected
// corners. Returns false when a corner lies behind the eye, where that hull would not hold it: a
// perspective projection puts such a point beyond the far end of the depth range (so does a
// point beyond the far plane, which is not drawn anyway).
bool trailWindowBox(const double* trailX, const double* trailY, int samples, double bobRadius,
                    GLint box[4])
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    double minX = 0.0, maxX = 0.0, minY = pivotHeight, maxY = pivotHeight;
    for (int j = 0; j < samples; ++j) {
        minX = std::min(minX, trailX[j] - bobRadius);
        maxX = std::max(maxX, trailX[j] + bobRadius);
        minY = std::min(minY, trailY[j] + pivotHeight - bobRadius);
        maxY = std::max(maxY, trailY[j] + pivotHeight + bobRadius);
    }

    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
    for (int corner = 0; corner < 8; ++corner) {
        GLdouble wx, wy, wz;
        if (!gluProject(corner & 1 ? maxX : minX, corner & 2 ? maxY : minY,
                        corner & 4 ? bobRadius : -bobRadius, model, projection, viewport, &wx, &wy,
                        &wz) ||
            wz > 1.0)
            return false;
        left = std::min(left, wx);
        right = std::max(right, wx);
        bottom = std::min(bottom, wy);
        top = std::max(top, wy);
    }

    // Smoothed lines spread about a pixel to each side; a few more cover rounding.
    constexpr double margin = 4.0;
    const double x0 = std::max(std::floor(left - margin), double(viewport[0]));
    const double y0 = std::max(std::floor(bottom - margin), double(viewport[1]));
    const double x1 = std::min(std::ceil(right + margin), double(viewport[0] + viewport[2]));
    const double y1 = std::min(std::ceil(top + margin), double(viewport[1] + viewport[3]));
    box[0] = static_cast<GLint>(x0);
    box[1] = static_cast<GLint>(y0);
    box[2] = static_cast<GLint>(std::max(0.0, x1 - x0));
    box[3] = static_cast<GLint>(std::max(0.0, y1 - y0));
    return true;
}

}  // namespace

Pendulum::Pendulum() : trailX(), trailY()
{
    position = Vector3{0.0f, 0.0f, 0.0f};
    angularVelocity = 0.0;
    angle = startAngle;
    integrator = Euler;
    trailCount = 0;
    motionBlur = 0;
    length = 6.0;
    mass = 1.5;
    helpOverlay->addLine("m - motion blur (on/off)");
    helpOverlay->addLine("v - wektor Vstyczna (on/off)");
    quadric = gluNewQuadric();
    graph = new Graph2D(50, 50, 300, 300);
    graph->setCapacity(100, 0.005f);
    graph->enableSeries();
    graph->enableSeries();
    graph->enableSeries();
    showVector = 0;
    gravity = 9.81;
}

Pendulum::~Pendulum()
{
    delete graph;
    gluDeleteQuadric(quadric);
}

void Pendulum::restart()
{
    angle = startAngle;
    angularVelocity = 0.0;
}

void Pendulum::update()
{
    const PendulumParams params{gravity, length};
    PendulumState state{angle, angularVelocity};
    step(state, params, integrator, timeStep);
    angle = state.angle;
    angularVelocity = state.angularVelocity;

    position.x = static_cast<float>(std::sin(angle) * length);
    position.y = static_cast<float>(std::cos(angle) * length);

    if (trailSampleCounter == 3) {
        if (trailCount > trailLength - 1) {
            trailCount = trailLength - 1;
            std::copy(trailX + 1, trailX + trailLength, trailX);
            std::copy(trailY + 1, trailY + trailLength, trailY);
        }
        trailCount = std::max(trailCount, 0);
        trailX[trailCount] = position.x;
        trailY[trailCount] = position.y;
        ++trailCount;
        trailSampleCounter = 0;
    }
    ++trailSampleCounter;

    const double potential = potentialEnergy(position.y, params, mass);
    const double kinetic = kineticEnergy(angularVelocity, params, mass);
    graph->addSample(potential, 0);
    graph->addSample(kinetic, 1);
    graph->addSample(potential + kinetic, 2);

    trackedPoint = Vector3{position.x, position.y + 4.0f, 1.0f};
}

bool Pendulum::castsShadow()
{
    return true;
}

void Pendulum::onKey(int key)
{
    switch (key) {
    case 'm':
        motionBlur = !motionBlur;
        // A fresh trail, so the ghosts never show where the bob was when blur was last on.
        if (motionBlur)
            trailCount = 0;
        break;
    case 'v': showVector = !showVector; break;
    case 'z': integrator = Euler; restart(); break;
    case 'x': integrator = Midpoint; restart(); break;
    case 'c': integrator = RungeKutta4; restart(); break;
    default: break;
    }
}

void Pendulum::draw()
{
    const float x = position.x;
    const float y = position.y;

    glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        // The shadow pass draws the flattened bob and rod translucent in its own colour.
        if (inShadowPass)
            glEnable(GL_BLEND);
        glLineWidth(1.0f);
        glEnable(GL_LINE_SMOOTH);

        // Bob, opaque.
        if (!inShadowPass) {
            glDisable(GL_BLEND);
            glColor3f(0.5f, 0.5f, 0.0f);
        }
        drawBob(x, y, 0.5);

        // Rod, translucent blue.
        if (!inShadowPass) {
            glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
            glEnable(GL_BLEND);
        }
        drawRod(x, y);

        if (!inShadowPass) {
            if (showVector)
                drawVelocityArrow();
            if (motionBlur)
                drawMotionBlur();
        }
        glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
}

// A sphere at the bob offset (x, y) from the pivot.
void Pendulum::drawBob(float x, float y, double radius)
{
    glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glTranslatef(0.0f, pivotHeight, 0.0f);
        glutSolidSphere(radius, 20, 20);
    glPopMatrix();
}

// A line from the pivot to the bob offset (x, y).
void Pendulum::drawRod(float x, float y)
{
    glPushMatrix();
        glTranslatef(0.0f, pivotHeight, 0.0f);
        glBegin(GL_LINES);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3f(x, y, 0.0f);
        glEnd();
    glPopMatrix();
}

void Pendulum::drawVelocityArrow()
{
    const float x = position.x;
    const float y = position.y;

    // Perpendicular to the rod; below the pivot's height this is the way the bob moves for a
    // positive omega, above it the opposite one.
    Vector3 direction = y > 0.0f ? Vector3{-y, x, 0.0f} : Vector3{y, -x, 0.0f};
    normalize(direction);
    Vector3 v = direction * angularVelocity;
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
        glColor4f(0.0f, 0.4f, 0.0f, 0.5f);
        glTranslatef(x, y + pivotHeight, 0.0f);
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
        glTranslatef(x, y + pivotHeight, 0.0f);
        glRotated(yTurn, 0.0, 1.0, 0.0);
        glRotated(b, 1.0, 0.0, 0.0);
        gluCylinder(quadric, 0.05, 0.05, std::sqrt(dot(v, v)), 20, 20);
    glPopMatrix();
}

void Pendulum::drawMotionBlur()
{
    // Each accumulation adds a fifth of the frame so far, so the trail bob drawn i-th (newest
    // first) ends with weight 0.2 (5 - i) and everything drawn before the loop keeps full weight.
    const int samples = std::clamp(trailCount, 0, trailLength);
    constexpr float trailBobRadius = 0.4f;

    // Five fifths of an unchanged pixel give back exactly that pixel, so the accumulation only
    // needs the part of the window the trail draws into: the scissor box keeps the software
    // accumulation buffer from walking the whole window seven times.
    GLint box[4];
    const bool boxed = trailWindowBox(trailX, trailY, samples, trailBobRadius, box);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissorBefore[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissorBefore);
    if (boxed) {
        glScissor(box[0], box[1], box[2], box[3]);
        glEnable(GL_SCISSOR_TEST);
    }

    glClear(GL_ACCUM_BUFFER_BIT);
    for (int j = samples - 1; j >= 0; --j) {
        const float tx = static_cast<float>(trailX[j]);
        const float ty = static_cast<float>(trailY[j]);

        // Trail rod, translucent blue like the rod itself.
        glLineWidth(1.0f);
        glEnable(GL_LINE_SMOOTH);
        glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
        glEnable(GL_BLEND);
        drawRod(tx, ty);

        glColor3f(0.5f, 0.5f, 0.0f);
        drawBob(tx, ty, trailBobRadius);
        glAccum(GL_ACCUM, 0.2f);
    }
    for (int missing = trailLength - samples; missing > 0; --missing)
        glAccum(GL_ACCUM, 0.2f);
    glAccum(GL_RETURN, 1.0f);

    // the panels' clipping relies on the whole-window scissor box
    glScissor(scissorBefore[0], scissorBefore[1], scissorBefore[2], scissorBefore[3]);
    if (!scissorWasOn)
        glDisable(GL_SCISSOR_TEST);
}
