#include "pendulum/Pendulum.h"

#include "engine/shared/EngineState.h"
#include "overlay/Graph2D.h"
#include "overlay/HelpOverlay.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumDrawing.h"
#include "pendulum/Trail.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>

int trailSampleCounter = 0;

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

    if (trail::sampleDue(trailSampleCounter)) {
        const int slot = trail::nextSlot(trailCount, trailLength, [this] {
            std::copy(trailX + 1, trailX + trailLength, trailX);
            std::copy(trailY + 1, trailY + trailLength, trailY);
        });
        trailX[slot] = position.x;
        trailY[slot] = position.y;
    }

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
    default:
        // z, x, c: the demonstration's methods, each with a restart
        for (const MethodInfo& m : allMethods())
            if (m.demonstration >= 0 && key == m.labKey) {
                integrator = static_cast<Integrator>(m.demonstration);
                restart();
            }
        break;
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
        drawBob(standPivot, x, y, 0.5);

        // Rod, translucent blue.
        if (!inShadowPass) {
            glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
            glEnable(GL_BLEND);
        }
        drawRod(standPivot, x, y);

        if (!inShadowPass) {
            if (showVector)
                drawVelocityArrow();
            if (motionBlur)
                drawMotionBlur();
        }
        glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
}

void Pendulum::drawVelocityArrow()
{
    static const float darkGreen[4] = {0.0f, 0.4f, 0.0f, 0.5f};
    ::drawVelocityArrow(standPivot, position.x, position.y, angularVelocity, quadric, darkGreen);
}

void Pendulum::drawMotionBlur()
{
    const int samples = std::clamp(trailCount, 0, trailLength);
    constexpr float trailBobRadius = 0.4f;

    // Five fifths of an unchanged pixel give back exactly that pixel, so the accumulation only
    // needs the part of the window the trail draws into: the scissor box keeps the software
    // accumulation buffer from walking the whole window seven times.
    const ScissorToBobs scissor(standPivot, trailX, trailY, samples, trailBobRadius);

    accumulateTrail(samples, trailLength, [this](int j) {
        const float tx = static_cast<float>(trailX[j]);
        const float ty = static_cast<float>(trailY[j]);

        // Trail rod, translucent blue like the rod itself.
        glLineWidth(1.0f);
        glEnable(GL_LINE_SMOOTH);
        glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
        glEnable(GL_BLEND);
        drawRod(standPivot, tx, ty);

        glColor3f(0.5f, 0.5f, 0.0f);
        drawBob(standPivot, tx, ty, trailBobRadius);
    });
}
