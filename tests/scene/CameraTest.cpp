#include "scene/Camera.h"
#include "tests/support/ExpectVector.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Expected values are computed from the camera's own degree factor; the float components allow
// one or two roundings.
constexpr float nearTolerance = 2e-7f;

TEST(Camera, StartsAtOriginLookingDownMinusZ)
{
    Camera c;
    expectVector(c.direction, 0, 0, -1, 0);
    expectVector(c.right, 1, 0, 0, 0);
    expectVector(c.up, 0, 1, 0, 0);
    expectVector(c.position, 0, 0, 0, 0);
}

TEST(Camera, MovesAlongItsAxes)
{
    struct Case {
        const char* name;
        void (*move)(Camera&);
        Vector3 expected;
    } cases[] = {
        {"engine start-up: back 22", [](Camera& c) { c.moveBackward(22.0f); }, {0, 0, 22}},
        {"up arrow: forward one", [](Camera& c) { c.moveBackward(-1.0f); }, {0, 0, -1}},
        {"strafe right", [](Camera& c) { c.strafeRight(1.0f); }, {1, 0, 0}},
        {"strafe left", [](Camera& c) { c.strafeLeft(1.0f); }, {-1, 0, 0}},
        {"move up", [](Camera& c) { c.moveUp(2.0f); }, {0, 2, 0}},
        {"move by", [](Camera& c) { c.moveBy({1, 2, 3}); c.moveBy({1, 0, 0}); }, {2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        c.move(camera);
        expectVector(camera.position, c.expected.x, c.expected.y, c.expected.z, 0);
    }
}

TEST(Camera, YawNinetyTurnsLeft)
{
    Camera c;
    c.yaw(90.0f);
    // the degree factor is short of pi/180, so the turn stops about 3.3e-5 rad short of 90 degrees
    const double a = 90.0 * Camera::degreeFactor;
    expectVector(c.direction, static_cast<float>(-std::sin(a)), 0, static_cast<float>(-std::cos(a)),
                 nearTolerance);
    EXPECT_LT(c.direction.z, -3e-5f);
    expectVector(c.right, static_cast<float>(std::cos(a)), 0, static_cast<float>(-std::sin(a)),
                 nearTolerance);
    expectVector(c.up, 0, 1, 0, 0);
}

TEST(Camera, PitchNinetyLooksUp)
{
    Camera c;
    c.pitch(90.0f);
    const double a = 90.0 * Camera::degreeFactor;
    expectVector(c.direction, 0, static_cast<float>(std::sin(a)), static_cast<float>(-std::cos(a)),
                 nearTolerance);
    expectVector(c.up, 0, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)),
                 nearTolerance);
    expectVector(c.right, 1, 0, 0, 0);
}

TEST(Camera, FullTurnOfOneDegreeStepsFallsShort)
{
    Camera c;
    for (int i = 0; i < 360; ++i)
        c.yaw(1.0f);
    // Angle turned to the left of the start: the turn stops about 0.0076 degrees short of the
    // start, so it reads as a small turn to the right. Float rounding over 360 steps adds noise.
    const double degrees = std::atan2(-c.direction.x, -c.direction.z) * 180.0 / M_PI;
    EXPECT_NEAR(degrees, -0.0076, 0.0005);
    EXPECT_NE(c.direction.x, 0.0f);
}

}  // namespace
