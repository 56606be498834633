#pragma once
#include "lab/model/Recording.h"
#include "lab/gl/SphereLists.h"
#include "scene/SceneObject.h"
#include "scene/Vector3.h"

#include <array>
#include <vector>

class LabModel;
struct GLUquadric;

// The lab's pendulums on the stand's one pivot: a bob and rod per shown method in the method's
// colour, and the exact motion as a translucent white bob with a wire outline, which shows against
// the dark room and lets the others through. With m each bob trails its last positions (motion
// blur, the accumulation buffer walked once for all bobs together); with v each shows its velocity
// arrow. Bobs cast shadows; the exact one does not. A run that blew up leaves its bob still at its
// last finite state, without an arrow.
class LabBobs : public SceneObject {
public:
    static constexpr int trailLength = 5;
    static constexpr double bobRadius = 0.5;

    explicit LabBobs(const LabModel& model);
    ~LabBobs() override;
    LabBobs(const LabBobs&) = delete;
    LabBobs& operator=(const LabBobs&) = delete;

    void draw() override;
    bool castsShadow() override { return true; }
    // Samples the trail every third call, as the demonstration does; the controller calls it
    // once per tick.
    void sampleTrail();
    void clearTrail() { trailCount = 0; }

    // The methods' bobs, indexed like allMethods(), then the true motion's.
    int bobCount() const;
    int truthBob() const { return bobCount() - 1; }
    bool shown(int bob) const;
    // Bob offset from the pivot.
    Vector3 offset(int bob) const;

    // Where each bob was drawn in the last frame, in window pixels from the top-left corner, and
    // its radius there; radius 0 when it was not drawn.
    struct OnScreen {
        float x = 0.0f, y = 0.0f, radius = 0.0f;
    };
    std::vector<OnScreen> onScreen;
    // The matrices of the last normal pass, to turn a window point back into the swing's plane.
    double modelview[16] = {}, projection[16] = {};
    int viewport[4] = {};
    // Intersects the line of sight through window pixel (wx, wy) with the swing's plane; false
    // when it runs parallel to it.
    bool pointInSwingPlane(float wx, float wy, double& px, double& py) const;

    // Leave out the far sides of the opaque bobs, which cannot show (the same picture, less to
    // rasterise): for a GL that shades fragments the depth test then rejects.
    bool cullFarSides = false;

private:
    void drawBobsAt(const std::vector<Vector3>& offsets, double radius, int slices, int stacks);
    void shadowsOfBobs(const std::vector<Vector3>& offsets, double radius, int slices, int stacks);
    // A restart, or the blur switched on: the trail starts again.
    void followModel();
    // A bob's sphere at offset (x, y) from the pivot, as drawBob draws it.
    void sphereAt(float x, float y, double radius, int slices, int stacks);
    void drawMotionBlur();
    void findOnScreen();

    const LabModel& model;
    GLUquadric* quadric;
    SphereLists spheres;
    std::vector<float> shadowMesh;  // unitSphereTriangles(shadowMeshSlices, shadowMeshStacks)
    int shadowMeshSlices = 0, shadowMeshStacks = 0;
    std::vector<float> shadowVertices;  // this frame's shadows, all bobs together
    std::array<std::vector<Vector3>, trailLength> trail{};  // oldest first; a position per bob
    int trailCount = 0;
    int sampleCounter = 0;
    long generationSeen = 0;  // the model's restarts the trail has followed
    bool blurSeen = false;
};
