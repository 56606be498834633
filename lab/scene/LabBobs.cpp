#include "lab/scene/LabBobs.h"

#include "engine/shared/EngineState.h"
#include "lab/gl/Colour.h"
#include "lab/model/LabModel.h"
#include "lab/present/SphereMesh.h"
#include "pendulum/MethodLooks.h"
#include "pendulum/PendulumDrawing.h"
#include "pendulum/Trail.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// While `on`, the faces of an opaque closed body turned away from the eye are left out: they lie
// wholly behind those turned towards it, which cover the same pixels.
class CullFarSides {
public:
    explicit CullFarSides(bool wanted) : on(wanted)
    {
        if (!on)
            return;
        // nothing here turns the culled side from the back
        wasOn = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
        glEnable(GL_CULL_FACE);
    }
    ~CullFarSides()
    {
        if (!on)
            return;
        if (!wasOn)
            glDisable(GL_CULL_FACE);
    }
    CullFarSides(const CullFarSides&) = delete;
    CullFarSides& operator=(const CullFarSides&) = delete;

private:
    bool on;
    bool wasOn = false;
};

void methodColour(unsigned rgb, float alpha)
{
    const Rgba c = unpackRgb(rgb, alpha);
    glColor4f(c.r, c.g, c.b, c.a);
}

// A method's bob in its colour among the methods shown, as the panels draw it; the true motion's
// is white.
unsigned colourOf(const LabModel& model, int bob)
{
    if (static_cast<size_t>(bob) >= allMethods().size())
        return 0xFFFFFFu;
    return lookOf(allMethods()[static_cast<size_t>(bob)].method, model.shownMethods()).colour;
}

}  // namespace

LabBobs::LabBobs(const LabModel& model) : model(model), quadric(gluNewQuadric()), generationSeen(model.generation())
{
}

LabBobs::~LabBobs()
{
    gluDeleteQuadric(quadric);
}

int LabBobs::bobCount() const
{
    return static_cast<int>(allMethods().size()) + 1;
}

bool LabBobs::shown(int bob) const
{
    return bob == truthBob() ? model.settings().truthShown : model.shown(allMethods()[static_cast<size_t>(bob)].method);
}

Vector3 LabBobs::offset(int bob) const
{
    const Ensemble& runs = model.ensemble();
    const PendulumState s =
        bob == truthBob() ? runs.truthState() : runs.state(allMethods()[static_cast<size_t>(bob)].method);
    const double length = runs.params().length;
    return Vector3{static_cast<float>(std::sin(s.angle) * length),
                   static_cast<float>(std::cos(s.angle) * length), 0.0f};
}

void LabBobs::followModel()
{
    if (model.generation() != generationSeen || (model.view().blur && !blurSeen))
        clearTrail();
    generationSeen = model.generation();
    blurSeen = model.view().blur;
}

void LabBobs::sampleTrail()
{
    followModel();
    const int bobs = bobCount();
    if (trail::sampleDue(sampleCounter)) {
        const int slot = trail::nextSlot(trailCount, trailLength,
                                         [this] { std::copy(trail.begin() + 1, trail.end(), trail.begin()); });
        trail[static_cast<size_t>(slot)].resize(static_cast<size_t>(bobs));
        for (int b = 0; b < bobs; ++b)
            trail[static_cast<size_t>(slot)][static_cast<size_t>(b)] = offset(b);
    }
    // the top view follows the first bob shown
    for (int b = 0; b < bobs; ++b)
        if (shown(b)) {
            const Vector3 o = offset(b);
            trackedPoint = Vector3{o.x, o.y + 4.0f, 1.0f};
            break;
        }
}

// Rods and bobs of the shown methods at the given offsets; the exact bob is drawn apart. All rods
// go down in one batch, then the bobs: a software GL sets up each draw and each change of blending
// at a cost, and the motion blur draws the lot five times a frame. The bobs lie in the rods' plane
// and bulge towards the eye, so a bob hides a rod behind it whichever of the two comes first.
void LabBobs::drawBobsAt(const std::vector<Vector3>& offsets, double radius, int slices, int stacks)
{
    if (!inShadowPass)
        glEnable(GL_BLEND);
    glPushMatrix();
        glTranslatef(standPivot.x, standPivot.y, standPivot.z);
        glBegin(GL_LINES);
            for (int b = 0; b < truthBob() && static_cast<size_t>(b) < offsets.size(); ++b) {
                if (!shown(b))
                    continue;
                if (!inShadowPass)
                    methodColour(colourOf(model, b), 0.8f);
                glVertex3f(0.0f, 0.0f, 0.0f);
                glVertex3f(offsets[b].x, offsets[b].y, 0.0f);
            }
        glEnd();
    glPopMatrix();
    if (inShadowPass) {
        shadowsOfBobs(offsets, radius, slices, stacks);
        return;
    }
    glDisable(GL_BLEND);
    const CullFarSides cull(cullFarSides);
    for (int b = 0; b < truthBob() && static_cast<size_t>(b) < offsets.size(); ++b) {
        if (!shown(b))
            continue;
        methodColour(colourOf(model, b), 1.0f);
        sphereAt(offsets[b].x, offsets[b].y, radius, slices, stacks);
    }
}

// The bobs' shadows on one plane in a single draw: flat, unlit and of one colour, they need no
// more than their triangles, moved to where each bob hangs.
void LabBobs::shadowsOfBobs(const std::vector<Vector3>& offsets, double radius, int slices, int stacks)
{
    if (shadowMeshSlices != slices || shadowMeshStacks != stacks) {
        shadowMesh = unitSphereTriangles(slices, stacks);
        shadowMeshSlices = slices;
        shadowMeshStacks = stacks;
    }
    shadowVertices.clear();
    const auto r = static_cast<float>(radius);
    for (int b = 0; b < truthBob() && static_cast<size_t>(b) < offsets.size(); ++b) {
        if (!shown(b))
            continue;
        const float cx = standPivot.x + offsets[b].x, cy = standPivot.y + offsets[b].y;
        for (size_t i = 0; i + 2 < shadowMesh.size(); i += 3) {
            shadowVertices.push_back(cx + r * shadowMesh[i]);
            shadowVertices.push_back(cy + r * shadowMesh[i + 1]);
            shadowVertices.push_back(standPivot.z + r * shadowMesh[i + 2]);
        }
    }
    if (shadowVertices.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, shadowVertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVertices.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void LabBobs::sphereAt(float x, float y, double radius, int slices, int stacks)
{
    glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glTranslatef(standPivot.x, standPivot.y, standPivot.z);
        spheres.draw(radius, slices, stacks, false);
    glPopMatrix();
}

void LabBobs::draw()
{
    followModel();
    const int bobs = bobCount();
    std::vector<Vector3> now(static_cast<size_t>(bobs));
    for (int b = 0; b < bobs; ++b)
        now[static_cast<size_t>(b)] = offset(b);
    const ViewOptions& view = model.view();

    glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        if (inShadowPass)
            glEnable(GL_BLEND);
        glLineWidth(2.0f);
        glEnable(GL_LINE_SMOOTH);
        // a flattened shadow shows no facets: a coarser sphere does
        drawBobsAt(now, bobRadius, inShadowPass ? 10 : 20, inShadowPass ? 10 : 20);

        if (!inShadowPass) {
            if (model.settings().truthShown) {
                // translucent white with a wire outline: visible on the dark room, and the
                // method bobs it covers still show through
                const Vector3& e = now[static_cast<size_t>(truthBob())];
                glEnable(GL_BLEND);
                glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
                drawRod(standPivot, e.x, e.y);
                glDepthMask(GL_FALSE);
                glColor4f(1.0f, 1.0f, 1.0f, 0.25f);
                sphereAt(e.x, e.y, bobRadius * 1.15, 20, 20);
                glDepthMask(GL_TRUE);
                glDisable(GL_LIGHTING);
                glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
                glLineWidth(1.0f);
                glPushMatrix();
                    glTranslatef(standPivot.x + e.x, standPivot.y + e.y, standPivot.z);
                    spheres.draw(bobRadius * 1.15, 12, 8, true);
                glPopMatrix();
                glEnable(GL_LIGHTING);
            }
            if (view.arrows)
                for (int b = 0; b < bobs; ++b) {
                    // a run that blew up stands still at its last state, its speed there no speed
                    if (!shown(b) ||
                        (b != truthBob() && model.ensemble().run(allMethods()[static_cast<size_t>(b)].method).stopped()))
                        continue;
                    const Rgba c = unpackRgb(colourOf(model, b), 0.7f);
                    const float colour[4] = {c.r, c.g, c.b, c.a};
                    const PendulumState s = b == truthBob()
                                                ? model.ensemble().truthState()
                                                : model.ensemble().state(allMethods()[static_cast<size_t>(b)].method);
                    glEnable(GL_BLEND);
                    drawVelocityArrow(standPivot, now[static_cast<size_t>(b)].x, now[static_cast<size_t>(b)].y,
                                      s.angularVelocity, quadric, colour);
                }
            if (view.blur)
                drawMotionBlur();
            findOnScreen();
        }
        glLineWidth(1.0f);
        glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
}

void LabBobs::drawMotionBlur()
{
    // As the demonstration's blur, for all bobs at once.
    constexpr float trailBobRadius = 0.4f;
    const int samples = std::clamp(trailCount, 0, trailLength);

    // The accumulation buffer only needs the part of the window the trails draw into.
    std::vector<double> xs, ys;
    for (int j = 0; j < samples; ++j) {
        const std::vector<Vector3>& at = trail[static_cast<size_t>(j)];
        for (int b = 0; b < truthBob() && static_cast<size_t>(b) < at.size(); ++b)
            if (shown(b)) {
                xs.push_back(at[static_cast<size_t>(b)].x);
                ys.push_back(at[static_cast<size_t>(b)].y);
            }
    }
    const ScissorToBobs scissor(standPivot, xs.data(), ys.data(), static_cast<int>(xs.size()),
                                trailBobRadius);

    accumulateTrail(samples, trailLength, [this](int j) {
        glLineWidth(1.0f);
        glEnable(GL_LINE_SMOOTH);
        // Small and seen only a fifth at a time: a coarser sphere shows no facets there.
        drawBobsAt(trail[static_cast<size_t>(j)], trailBobRadius, 8, 6);
    });
}

void LabBobs::findOnScreen()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    onScreen.assign(static_cast<size_t>(bobCount()), OnScreen{});
    for (int b = 0; b < bobCount(); ++b) {
        if (!shown(b))
            continue;
        const Vector3 o = offset(b);
        const double cx = standPivot.x + o.x, cy = standPivot.y + o.y, cz = standPivot.z;
        double wx, wy, wz, ex, ey, ez;
        if (gluProject(cx, cy, cz, modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE ||
            wz < 0.0 || wz > 1.0)
            continue;
        // the radius as seen: a point on the sphere across the line of sight, roughly
        gluProject(cx, cy + bobRadius, cz, modelview, projection, viewport, &ex, &ey, &ez);
        const double r = std::hypot(ex - wx, ey - wy);
        gluProject(cx + bobRadius, cy, cz, modelview, projection, viewport, &ex, &ey, &ez);
        const double r2 = std::hypot(ex - wx, ey - wy);
        OnScreen& seen = onScreen[static_cast<size_t>(b)];
        seen.x = static_cast<float>(wx);
        seen.y = static_cast<float>(viewport[3] - wy);
        seen.radius = static_cast<float>(std::max({r, r2, 4.0}));
    }
}

bool LabBobs::pointInSwingPlane(float wx, float wy, double& px, double& py) const
{
    const double glY = viewport[3] - wy;
    double nx, ny, nz, fx, fy, fz;
    if (gluUnProject(wx, glY, 0.0, modelview, projection, viewport, &nx, &ny, &nz) != GL_TRUE ||
        gluUnProject(wx, glY, 1.0, modelview, projection, viewport, &fx, &fy, &fz) != GL_TRUE)
        return false;
    const double dz = fz - nz;
    if (std::fabs(dz) < 1e-12)
        return false;
    const double s = (standPivot.z - nz) / dz;
    px = nx + s * (fx - nx);
    py = ny + s * (fy - ny);
    return true;
}
