/*
 * Tests the room's scenery objects against the GL test environment: the console lines each
 * constructor prints while loading textures, which objects receive or cast shadows, and how a wall
 * draws without its texture. The dome and the sphere are then drawn to check their per-drawing
 * rotation, the GL state they leave behind and, through GL feedback, where the sphere lands. Each
 * drawing starts from gltest::resetState, and stdout is captured only around construction.
 */
#include "objects/BackWall.h"
#include "objects/Ground.h"
#include "objects/LeftWall.h"
#include "objects/Rectanglem.h"
#include "objects/RightWall.h"
#include "objects/Sphere.h"
#include "objects/Universe.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Expected console line for a texture that loads, e.g. ("dat/wood.bmp", 256, 256) gives "Loading
// texture dat/wood.bmp ...OK done. Image size (256 x 256)\n".
std::string loaded(const char* path, int width, int height)
{
    return std::string("Loading texture ") + path + " ...OK done. Image size (" + std::to_string(width) +
           " x " + std::to_string(height) + ")\n";
}

// Each object announces itself, loads its textures from dat/ in order, and is a shadow receiver
// or a caster as its kind of scenery is.
TEST(RoomObjects, ConstructionLinesAndShadowRoles)
{
    const std::string created = "Creating scene object\n";
    // receivesShadow is an int to match the objects' field, while castsShadow is compared with the
    // result of a method.
    struct Case {
        const char* name;
        std::function<SceneObject*()> make;
        std::string console;
        int receivesShadow;
        bool castsShadow;
    } cases[] = {
        {"back wall", [] { return new BackWall; }, created + loaded("dat/wood.bmp", 256, 256), 1, false},
        {"left wall", [] { return new LeftWall; }, created + loaded("dat/a.bmp", 256, 256), 1, false},
        {"right wall", [] { return new RightWall; },
         created + loaded("dat/brick.bmp", 256, 256) + loaded("dat/door.bmp", 128, 256), 1, false},
        {"floor", [] { return new Ground; }, created + loaded("dat/ground.bmp", 256, 256), 1, false},
        {"dome", [] { return new Universe; }, created + loaded("dat/dome.bmp", 512, 256), 0, false},
        {"sphere", [] { return new Sphere({0, 0, 0}, 1.0, "dat/brick.bmp"); },
         created + loaded("dat/brick.bmp", 256, 256), 0, true},
        {"red square", [] { return new Rectanglem; }, created, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::resetState();
        testsupport::CaptureStdout out;
        // The unique_ptr deletes each object at the end of its iteration, so no case sees
        // another's object.
        std::unique_ptr<SceneObject> object(c.make());
        EXPECT_EQ(out.text(), c.console);
        EXPECT_EQ(object->receivesShadow, c.receivesShadow);
        EXPECT_EQ(object->castsShadow(), c.castsShadow);
        EXPECT_EQ(object->inShadowPass, 0);
    }
}

// Without its texture file a wall is still built and draws untextured (texture name 0).
TEST(RoomObjects, MissingTextureLeavesTheWallUntextured)
{
    // The working directory is saved so it can be put back: the objects read dat/ relative to it,
    // and later tests need the real data.
    const auto root = std::filesystem::current_path();
    const auto empty = std::filesystem::path(testing::TempDir()) / "room-without-data";
    std::filesystem::create_directories(empty);
    // In this empty directory dat/wood.bmp cannot be found, so the load fails.
    std::filesystem::current_path(empty);
    std::unique_ptr<BackWall> wall;
    std::string console;
    {
        testsupport::CaptureStdout out;
        wall = std::make_unique<BackWall>();
        // The text is read inside the block, while the capture is still alive.
        console = out.text();
    }
    // Restored before any expectation, so a failing check still leaves the next test in the
    // project root.
    std::filesystem::current_path(root);
    EXPECT_EQ(console, "Creating scene object\nLoading texture dat/wood.bmp ...failed !\n");
    EXPECT_EQ(wall->texture.name, 0u);
    gltest::resetState();
    // Texture 7 is bound first, so a binding of 0 afterwards shows that draw bound name 0 itself
    // rather than leaving state alone.
    glBindTexture(GL_TEXTURE_2D, 7);
    wall->draw();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST(Dome, TurnsATenthOfADegreeEachDrawingAndWritesNoDepth)
{
    gltest::resetState();
    std::unique_ptr<Universe> dome;
    {
        testsupport::CaptureStdout quiet;
        dome = std::make_unique<Universe>();
    }
    // domeAngle is shared state, so it is zeroed here to make the expected angle independent of
    // earlier drawings.
    domeAngle = 0.0;
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-500, 500, -500, 500, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 10; ++i)
        dome->draw();
    // Ten subtractions of 0.1 in double precision.
    EXPECT_NEAR(domeAngle, -1.0, 1e-12);

    GLfloat depth = 0;
    // A depth of 1.0 is the cleared value, so the dome drew without writing depth; the write mask
    // checked below shows it turns writes back on afterwards.
    glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f) << "the dome leaves the depth buffer as cleared";
    EXPECT_NE(gltest::pixel(32, 32)[2], 0) << "but it is drawn";
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

class SphereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gltest::resetState();
        testsupport::CaptureStdout quiet;
        sphere = std::make_unique<Sphere>(Vector3{5, 0, 0}, 1.0, "dat/brick.bmp");
    }
    std::unique_ptr<Sphere> sphere;
};

TEST_F(SphereTest, SpinGrowsWithEveryDrawingShadowsIncluded)
{
    // One draw and four shadow drawings are five calls taking spin from 1.0 to 1.5, so each call
    // adds 0.1.
    EXPECT_EQ(sphere->spin, 1.0);
    sphere->draw();
    for (int plane = 0; plane < 4; ++plane)
        sphere->drawShadow();
    EXPECT_NEAR(sphere->spin, 1.5, 1e-12);
}

// The shadow pass chose the colour and texture; the sphere only turns lighting off.
TEST_F(SphereTest, ShadowDrawingKeepsColourAndTexture)
{
    // Colour, texture 0, blending and lighting are set beforehand so the checks below can tell
    // what drawShadow changed.
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
    glEnable(GL_LIGHTING);
    sphere->drawShadow();
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
    EXPECT_FLOAT_EQ(colour[3], 0.4f);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    sphere->draw();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), sphere->texture.name) << "a normal drawing binds its texture";
}

// drawSphere takes no arguments, so the sphere it draws is handed over through this pointer, which
// is set before each feedback call.
Sphere* drawn = nullptr;
void drawSphere()
{
    drawn->draw();
}

// The centre (5, 0, 0) turns with spin about the vertical axis: spin 90 puts it at z = 5.
TEST_F(SphereTest, CentreCirclesTheVerticalAxisWithSpin)
{
    struct Case {
        double spin;
        float x, z;
    } cases[] = {{0, 5, 0}, {90, 0, 5}, {180, -5, 0}, {270, 0, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        // With this box the conversion below takes one window unit as one scene unit, with the
        // origin at window position (32, 32).
        glOrtho(-32, 32, -32, 32, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glRotatef(90, 1, 0, 0);  // from above: window right = +x, up = -z
        sphere->spin = c.spin;
        drawn = sphere.get();
        // Bounds start at opposite extremes so the first vertex sets both.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const auto& polygon : gltest::feedbackPolygons(drawSphere))
            for (const auto& v : polygon) {
                // z is negated because, after the rotation, window up is scene -z.
                const float x = v.x - 32, z = -(v.y - 32);
                lo[0] = std::min(lo[0], x);
                hi[0] = std::max(hi[0], x);
                lo[1] = std::min(lo[1], z);
                hi[1] = std::max(hi[1], z);
            }
        // The 40-slice sphere's outline is within 0.01 of a circle of radius 1.
        EXPECT_NEAR((lo[0] + hi[0]) / 2, c.x, 0.01f);
        EXPECT_NEAR((lo[1] + hi[1]) / 2, c.z, 0.01f);
        // The width is the diameter, 2 for radius 1.
        EXPECT_NEAR(hi[0] - lo[0], 2.0f, 0.01f);
    }
}

}  // namespace
