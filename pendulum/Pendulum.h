#pragma once
#include "objects/Texture.h"
#include "pendulum/PendulumPhysics.h"
#include "scene/SceneObject.h"
#include "scene/Vector3.h"

class Graph2D;
struct GLUquadric;

// Paces the motion-blur trail for the whole process: a sample every third update of any
// pendulum, the first on the fourth.
extern int trailSampleCounter;

// The swinging pendulum: pivot at (0, 9, 0), bob of radius 0.5 on a rod of `length`, swinging in
// the XY plane. Each update advances one fixed step of 0.02 s and plots the potential, kinetic
// and total energy in the pendulum's own graph.
class Pendulum : public SceneObject {
public:
    static constexpr double timeStep = 0.02;
    static constexpr double startAngle = 2.356194490192345;  // 3 pi / 4
    static constexpr int trailLength = 5;

    // Needs the GL context, sceneManager and helpOverlay: it registers its graph's panel and its
    // help lines.
    Pendulum();
    ~Pendulum() override;
    Pendulum(const Pendulum&) = delete;
    Pendulum& operator=(const Pendulum&) = delete;

    void draw() override;
    void update() override;
    // m motion blur, v velocity arrow, z / x / c Euler / midpoint / Runge-Kutta 4 with a restart.
    void onKey(int key) override;
    bool castsShadow() override;
    // Back to 3 pi / 4 at rest; the graph, the trail and the position stay as they are.
    void restart();

    Texture texture;  // never loaded
    double angle;
    double angularVelocity;
    double mass;
    double length;
    Vector3 position;  // bob offset from the pivot, as of the last update
    // Earlier bob offsets, oldest first. Room for ten, of which only the first five (trailLength)
    // are ever used: the record keeps its size on purpose, so do not shrink it.
    double trailX[10];
    double trailY[10];
    int trailCount;
    int motionBlur;
    GLUquadric* quadric;
    Graph2D* graph;
    Integrator integrator;
    int showVector;
    double gravity;

private:
    void drawVelocityArrow();
    void drawMotionBlur();
};
