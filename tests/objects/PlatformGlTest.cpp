/*
 * Checks that a mesh object loads an OBJ file, announces the load and draws the fitted model with
 * its material and texture, and that the platform announces itself, toggles on the p key, leaves
 * GL state switched on and stands in the room where its transform puts it. Drawing is checked two
 * ways: feedbackOf records the polygons an object emits under an orthographic view, and drawnAt
 * reads the pixel under a projected point. PlatformTest builds one Platform for the whole suite
 * after installing the engine singletons, so every test shares it, and any test that changes its
 * visibility puts it back.
 */
#include "engine/shared/EngineState.h"
#include "objects/MeshObject.h"
#include "objects/Platform.h"
#include "overlay/HelpOverlay.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

std::string writeText(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

// feedbackPolygons takes a plain function, so the object to draw reaches drawCurrent through this
// pointer, which must be set before each feedback call.
SceneObject* current = nullptr;
void drawCurrent()
{
    current->draw();
}

// Orthographic, 64 x 64 units over the 64-pixel window: window position = scene position + 32.
std::vector<std::vector<gltest::FeedbackVertex>> feedbackOf(SceneObject& object, bool topView)
{
    gltest::resetState();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-32, 32, -32, 32, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    if (topView)
        glRotatef(90, 1, 0, 0);  // window right = +x, up = -z
    current = &object;
    return gltest::feedbackPolygons(drawCurrent);
}

// Feedback positions pass through the viewport transform in float.
constexpr float tolerance = 1e-3f;

TEST(MeshObject, LoadPrintsItsLineAndDrawsTheFittedModelWithMaterialAndTexture)
{
    // The object file names its material file by its bare name, so both are written to the same
    // temporary folder.
    writeText("fixture.mtl", "newmtl red\nKd 0.9 0.1 0.2\n");
    const std::string path = writeText("fixture.obj",
                                       "mtllib fixture.mtl\n"
                                       "v 0 0 0\nv 2 0 0\nv 0 2 0\n"
                                       "vt 0.25 0.5\nvt 0.75 0.5\nvt 0.25 1\n"
                                       "g tri\nusemtl red\nf 1/1 2/2 3/3\n");
    gltest::resetState();
    MeshObject mesh;
    {
        testsupport::CaptureStdout out;
        // 50 is the smoothing angle, the value the warnings test below varies; the capture's scope
        // ends before anything is drawn, so only the load's own output is compared.
        mesh.load(path.c_str(), 50);
        EXPECT_EQ(out.text(), "Loading mesh file " + path + " ...done\n");
    }
    ASSERT_NE(mesh.model, nullptr);
    // The display list is compiled during load, before any draw.
    EXPECT_TRUE(glIsList(mesh.list));

    // Fitted into the unit cube: (0..2, 0..2, 0) becomes (-1..1, -1..1, 0).
    const auto polygons = feedbackOf(mesh, false);
    ASSERT_EQ(polygons.size(), 1u);
    struct Corner {
        float x, y, s, t;
    } expected[] = {{-1, -1, 0.25f, 0.5f}, {1, -1, 0.75f, 0.5f}, {-1, 1, 0.25f, 1}};
    ASSERT_EQ(polygons[0].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(polygons[0][i].x - 32, expected[i].x, tolerance);
        EXPECT_NEAR(polygons[0][i].y - 32, expected[i].y, tolerance);
        EXPECT_NEAR(polygons[0][i].tex[0], expected[i].s, tolerance);
        EXPECT_NEAR(polygons[0][i].tex[1], expected[i].t, tolerance);
    }

    // Lit by GL's default light from the viewer: the triangle, facing it, takes the red material
    // (diffuse 0.9, 0.1, 0.2, plus 0.04 of ambient) while the list runs.
    gltest::resetState();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-32, 32, -32, 32, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    current = &mesh;
    const auto lit = gltest::feedbackPolygons(drawCurrent);
    ASSERT_EQ(lit.size(), 1u);
    for (const auto& v : lit[0]) {
        // Each channel is the diffuse value plus 0.04 of ambient: 0.9 + 0.04 = 0.94, 0.1 + 0.04 =
        // 0.14, 0.2 + 0.04 = 0.24.
        EXPECT_NEAR(v.colour[0], 0.94f, 0.01f);
        EXPECT_NEAR(v.colour[1], 0.14f, 0.01f);
        EXPECT_NEAR(v.colour[2], 0.24f, 0.01f);
    }
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL)) << "switched back on after the list";
}

// The drawing's warnings come from compiling the list, after the line has ended in "done".
TEST(MeshObject, DrawWarningsFollowTheDoneLine)
{
    // No texture coordinates, materials or normals in the file, so drawing with texture and
    // material modes warns about both.
    const std::string path = writeText("bare.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string texture =
        "glmDraw() warning: texture render mode requested with no texture coordinates defined.\n";
    const std::string material = "glmDraw() warning: material render mode requested with no materials defined.\n";
    struct Case {
        const char* name;
        int smoothingAngle;
        std::string after;
    } cases[] = {
        {"smoothed: corner normals exist", 50, texture + material},
        {"angle 0: no corner normals", 0,
         "glmDraw() warning: smooth render mode requested with no normals defined.\n" + texture + material},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::resetState();
        MeshObject mesh;
        testsupport::CaptureStdout out;
        mesh.load(path.c_str(), c.smoothingAngle);
        EXPECT_EQ(out.text(), "Loading mesh file " + path + " ...done\n" + c.after);
    }
}

class PlatformTest : public EngineStateTest {
protected:
    // The singletons are installed before construction because the constructor adds its help line
    // to helpOverlay, which a test below reads; its console output is kept for that test too.
    static void SetUpTestSuite()
    {
        useEngineSingletons();
        testsupport::CaptureStdout out;
        platform = new Platform;
        console = out.text();
    }
    // The platform is deleted before the engine state it registered with is reset.
    static void TearDownTestSuite()
    {
        delete platform;
        resetEngineState();
    }
    // Installs the singletons again before every test, not only once for the suite.
    void SetUp() override { useEngineSingletons(); }

    // The start-up camera, unlit on black, so the stand shows as a white silhouette.
    static gltest::Rgba drawnAt(const float point[3], bool asShadow)
    {
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        gluPerspective(70, 1, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        gluLookAt(0, 0, 22, 0, 0, 0, 0, 1, 0);
        if (asShadow)
            platform->drawShadow();
        else
            platform->draw();
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The point is projected with the very matrices the drawing used, so the pixel read lies
        // where that scene point landed; the window coordinates are truncated to whole pixels.
        gluProject(point[0], point[1], point[2], model, projection, viewport, &wx, &wy, &wz);
        return gltest::pixel(static_cast<int>(wx), static_cast<int>(wy));
    }

    static Platform* platform;
    static std::string console;
};

Platform* PlatformTest::platform = nullptr;
std::string PlatformTest::console;

TEST_F(PlatformTest, ConstructionAnnouncesBothObjectsThenLoadsTheMesh)
{
    // Two scene objects are created before the stand's mesh loads.
    EXPECT_EQ(console, "Creating scene object\nCreating scene object\nLoading mesh file dat/tow.obj ...done\n");
    ASSERT_FALSE(helpOverlay->lines.empty());
    EXPECT_EQ(helpOverlay->lines.back(), "p - rysuj platforme (on/off)");
    EXPECT_EQ(platform->visible, 1);
    EXPECT_TRUE(platform->castsShadow());
    EXPECT_EQ(platform->receivesShadow, 0);
    EXPECT_EQ(platform->texture.name, 0u) << "the platform's texture is never loaded";
}

// p toggles, P and every other key leave it alone; hidden, it draws nothing, shadow included.
TEST_F(PlatformTest, KeyPHidesAndShowsIt)
{
    const float post[3] = {7.9f, 2.0f, 0.0f};
    const float crossbar[3] = {0.0f, 8.7f, 0.0f};
    struct Case {
        const char* keys;
        bool shown;
    } cases[] = {
        {"", true}, {"p", false}, {"pp", true}, {"P", true}, {"pP", false},
        {"ppp", false}, {"qmvzxcs0123 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        // The platform is shared across cases, so each case starts from visible again.
        platform->visible = 1;
        for (const char* k = c.keys; *k; ++k)
            platform->onKey(static_cast<unsigned char>(*k));
        EXPECT_EQ(platform->visible, c.shown ? 1 : 0);
        for (bool asShadow : {false, true}) {
            SCOPED_TRACE(asShadow ? "shadow drawing" : "drawing");
            for (const float* point : {post, crossbar})
                EXPECT_EQ(drawnAt(point, asShadow)[0], c.shown ? 255 : 0);
        }
    }
    // Restored so later tests sharing the platform see it shown.
    platform->visible = 1;
}

TEST_F(PlatformTest, DrawLeavesNormalizeAndColourMaterialOn)
{
    gltest::resetState();
    platform->draw();
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

// Scaled by 8.6 about (0, 2, -0.5): the fitted cube's x from -1 to 1 spans -8.6 to 8.6, and the
// stand reaches from the floor (y = -5) to the pivot's height (y = 9).
TEST_F(PlatformTest, StandsWhereTheSceneTransformPutsIt)
{
    // The bounds start at extremes so the first vertex sets both.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (bool top : {false, true})
        for (const auto& polygon : feedbackOf(*platform, top))
            for (const auto& v : polygon) {
                // Front view: window x, y = scene x, y; top view: window y = -scene z.
                const float a = v.x - 32, b = v.y - 32;
                // The front view gives x and y, the top view x and z, so x is gathered from both
                // views and the second coordinate goes to y or z by view.
                const int axis = top ? 2 : 1;
                // The top view's rotation puts -z up in the window, so the sign is flipped back to
                // scene z.
                const float value = top ? -b : b;
                lo[0] = std::min(lo[0], a);
                hi[0] = std::max(hi[0], a);
                lo[axis] = std::min(lo[axis], value);
                hi[axis] = std::max(hi[axis], value);
            }
    // The x span of -8.6 to 8.6 is the fitted cube's -1 to 1 scaled by 8.6, and y runs from the
    // floor at -5 to the pivot's height at 9.
    const float expectedLo[3] = {-8.6f, -5.0f, -3.5f}, expectedHi[3] = {8.6f, 9.0f, 2.5f};
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        EXPECT_NEAR(lo[a], expectedLo[a], tolerance);
        EXPECT_NEAR(hi[a], expectedHi[a], tolerance);
    }
}

}  // namespace
