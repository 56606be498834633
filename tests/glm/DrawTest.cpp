// glmDraw: the render-mode warnings and what reaches OpenGL, seen through GL feedback mode.

#include "GlmTestSupport.h"
#include "glm/glm.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glmtest::ModelPtr;
using glmtest::parse;

namespace {

// Feedback values come out of single-precision lighting and viewport arithmetic.
constexpr float kTol = 1e-3f;

// The six positions of kFullObj's v lines in file order, so vertex v of an OBJ face is
// kPositions[v - 1]; kUvs and kNormals are indexed the same way.
const float kPositions[][3] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0},   {0, 0.5f, 0},
                               {-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}, {0, 0.25f, 0}};
const float kUvs[][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
const float kNormals[][3] = {{0, 0, 1}, {0, 0.6f, 0.8f}, {0.8f, 0, 0.6f}};
// The diffuse colour expected for the "default" group, which has no usemtl line and takes no
// colour from kMtl.
const float kDefaultKd[3] = {0.8f, 0.8f, 0.8f};
const float kRedKd[3] = {0.9f, 0.1f, 0.2f};
const float kBlueKd[3] = {0.2f, 0.3f, 0.7f};

// Served as the text of parts.mtl; its two Kd lines are kRedKd and kBlueKd.
const char* const kMtl = "newmtl red\nKd 0.9 0.1 0.2\nnewmtl blue\nKd 0.2 0.3 0.7\n";

// Three triangles: one in "default", then group "first" (red) and group "second" (blue).
const char* const kFullObj =
    "mtllib parts.mtl\n"
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\nv -0.25 -0.25 0\nv 0.25 -0.25 0\nv 0 0.25 0\n"
    "vt 0.1 0.2\nvt 0.3 0.4\nvt 0.5 0.6\n"
    "vn 0 0 1\nvn 0 0.6 0.8\nvn 0.8 0 0.6\n"
    "f 1/1/1 2/2/2 3/3/3\n"
    "g first\nusemtl red\nf 4/2/2 5/3/3 6/1/1\n"
    "g second\nusemtl blue\nf 1/3/3 5/1/1 3/2/2\n";

// What each emitted corner should carry: 1-based vertex, texture coordinate and normal, and the
// diffuse colour of its group's material. Groups come newest first, "default" last.
struct Emitted {
    int v, uv, n;
    const float* kd;
};
// Group "second" comes first, then "first", then "default", each listing its face's corners as
// written in kFullObj. For example, "f 1/3/3 5/1/1 3/2/2" gives the first row.
const Emitted kEmissionOrder[] = {
    {1, 3, 3, kBlueKd}, {5, 1, 1, kBlueKd}, {3, 2, 2, kBlueKd},
    {4, 2, 2, kRedKd},  {5, 3, 3, kRedKd},  {6, 1, 1, kRedKd},
    {1, 1, 1, kDefaultKd}, {2, 2, 2, kDefaultKd}, {3, 3, 3, kDefaultKd},
};

// drawModel takes no arguments, so the model and mode it draws reach it through these globals,
// which feedbackVertices sets before each capture.
ObjModel* drawnModel = nullptr;
unsigned drawnMode = 0;

void drawModel()
{
    glmDraw(drawnModel, drawnMode);
}

// Captures one draw through GL feedback and flattens the polygons into a list of corners in
// emission order, failing any polygon that is not a triangle.
std::vector<gltest::FeedbackVertex> feedbackVertices(ObjModel* model, unsigned mode)
{
    drawnModel = model;
    drawnMode = mode;
    std::vector<gltest::FeedbackVertex> vertices;
    for (const auto& polygon : gltest::feedbackPolygons(drawModel)) {
        EXPECT_EQ(polygon.size(), 3u);
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    }
    return vertices;
}

// The window is gltest::windowSize pixels wide and the matrices are identities.
void expectPosition(const gltest::FeedbackVertex& got, const float* p)
{
    // With identity matrices, a coordinate from -1 to 1 maps to 0 to windowSize; vertex 1 at x =
    // -0.5 lands at a quarter of the width.
    const float half = gltest::windowSize / 2.0f;
    EXPECT_NEAR(got.x, (p[0] + 1) * half, kTol);
    EXPECT_NEAR(got.y, (p[1] + 1) * half, kTol);
}

// One white directional light along +z and no ambient light: a lit corner's colour is its
// material's diffuse colour times the z of its normal.
void lightFromViewer()
{
    // A w of 0 makes the light directional. For example, normal (0, 0.6, 0.8) under a red diffuse
    // of 0.9 gives a red of 0.72.
    const float black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, towardsViewer[4] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

class DrawTest : public ::testing::Test {
protected:
    // State is reset before and after each test so that lighting, colour material and the current
    // colour or normal set by one test do not reach the next.
    void SetUp() override { gltest::resetState(); }
    void TearDown() override { gltest::resetState(); }
};

// Each corner carries its texture coordinate and a colour equal to its material's diffuse times
// its normal's z. For example, the first corner is blue (0.2, 0.3, 0.7) with normal 3 of z 0.6,
// which gives (0.12, 0.18, 0.42).
TEST_F(DrawTest, SmoothTextureMaterialEmitsNormalTexCoordVertexPerCorner)
{
    ModelPtr model = parse(kFullObj, kMtl);
    ASSERT_TRUE(model);
    lightFromViewer();
    auto vertices = feedbackVertices(model.get(), GLM_RENDER_SMOOTH | GLM_RENDER_TEXTURE | GLM_RENDER_MATERIAL);
    ASSERT_EQ(vertices.size(), std::size(kEmissionOrder));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Emitted& e = kEmissionOrder[i];
        SCOPED_TRACE("corner " + std::to_string(i));
        expectPosition(vertices[i], kPositions[e.v - 1]);
        EXPECT_NEAR(vertices[i].tex[0], kUvs[e.uv - 1][0], kTol);
        EXPECT_NEAR(vertices[i].tex[1], kUvs[e.uv - 1][1], kTol);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(vertices[i].colour[c], e.kd[c] * kNormals[e.n - 1][2], kTol);
    }
}

TEST_F(DrawTest, ModeZeroEmitsBarePositions)
{
    ModelPtr model = parse(kFullObj, kMtl);
    ASSERT_TRUE(model);
    // Set before drawing: with mode 0, glmDraw sends no colour or texture coordinate, so every
    // corner keeps these current values.
    glColor4f(0.3f, 0.6f, 0.9f, 1.0f);
    glTexCoord2f(0.25f, 0.75f);
    auto vertices = feedbackVertices(model.get(), 0);
    ASSERT_EQ(vertices.size(), std::size(kEmissionOrder));
    for (size_t i = 0; i < vertices.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        expectPosition(vertices[i], kPositions[kEmissionOrder[i].v - 1]);
        EXPECT_NEAR(vertices[i].colour[0], 0.3f, kTol);
        EXPECT_NEAR(vertices[i].colour[1], 0.6f, kTol);
        EXPECT_NEAR(vertices[i].colour[2], 0.9f, kTol);
        EXPECT_NEAR(vertices[i].tex[0], 0.25f, kTol);
        EXPECT_NEAR(vertices[i].tex[1], 0.75f, kTol);
    }
}

TEST_F(DrawTest, ColourModeSetsEachGroupsDiffuseColour)
{
    ModelPtr model = parse(kFullObj, kMtl);
    ASSERT_TRUE(model);
    // Lighting is off in this test, so each corner's feedback colour is the current colour, which
    // must be its group's Kd.
    auto vertices = feedbackVertices(model.get(), GLM_RENDER_COLOR);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    ASSERT_EQ(vertices.size(), std::size(kEmissionOrder));
    for (size_t i = 0; i < vertices.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(vertices[i].colour[c], kEmissionOrder[i].kd[c], kTol) << "corner " << i;
}

// Flat mode sends the facet normal (0, 0, 1) once per triangle, so every corner is fully lit;
// the smooth normals would dim them, a missing normal would leave the current (1, 0, 0) unlit.
TEST_F(DrawTest, FlatModeLightsEveryCornerWithTheFacetNormal)
{
    ModelPtr model = parse(kFullObj, kMtl);
    ASSERT_TRUE(model);
    // Facet normals are computed first so flat mode has normals to send and prints no warning.
    glmComputeFacetNormals(model.get());
    lightFromViewer();
    const float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glNormal3f(1, 0, 0);
    auto vertices = feedbackVertices(model.get(), GLM_RENDER_FLAT);
    ASSERT_EQ(vertices.size(), std::size(kEmissionOrder));
    for (size_t i = 0; i < vertices.size(); ++i)
        EXPECT_NEAR(vertices[i].colour[0], 1.0f, kTol) << "corner " << i;

    // With smooth also requested the smooth normals win, so each corner's red is the z of its own
    // normal times the white diffuse.
    vertices = feedbackVertices(model.get(), GLM_RENDER_FLAT | GLM_RENDER_SMOOTH);
    ASSERT_EQ(vertices.size(), std::size(kEmissionOrder));
    for (size_t i = 0; i < vertices.size(); ++i)
        EXPECT_NEAR(vertices[i].colour[0], kNormals[kEmissionOrder[i].n - 1][2], kTol) << "corner " << i;
}

// ---------------------------------------------------------------------------------------------
// Mode adjustment

const char* const kFlatMissing = "glmDraw() warning: flat render mode requested with no facet normals defined.\n";
const char* const kSmoothMissing = "glmDraw() warning: smooth render mode requested with no normals defined.\n";
const char* const kTextureMissing =
    "glmDraw() warning: texture render mode requested with no texture coordinates defined.\n";
const char* const kUsingSmooth =
    "glmDraw() warning: flat render mode requested and smooth render mode requested (using smooth).\n";
const char* const kColourMissing = "glmDraw() warning: color render mode requested with no materials defined.\n";
const char* const kMaterialMissing =
    "glmDraw() warning: material render mode requested with no materials defined.\n";
const char* const kOnlyMaterial =
    "glmDraw() warning: color and material render mode requested using only material mode.\n";

// One row of the mode table: the parts the built model has, the mode passed to glmDraw, the exact
// warnings it must print, and GL_COLOR_MATERIAL's state before drawing and expected after.
struct ModeCase {
    const char* name;
    bool normals, uvs, mtls, facets;  // what the model has
    unsigned mode;
    std::string warnings;
    bool colourMaterialBefore, colourMaterialAfter;
};

// As the rows show, drawing a model that has materials with CompleteModelIsSilent's mode turns
// GL_COLOR_MATERIAL off, but the same mode leaves it on when there are no materials. Colour mode
// alone turns it on. With nothing available, the five warnings come in a fixed order: flat,
// smooth, texture, colour, material.
const ModeCase kModeCases[] = {
    {"CompleteModelIsSilent", true, true, true, false, 22, "", true, false},
    {"NoTextureCoordinates", true, false, true, false, 22, kTextureMissing, true, false},
    {"NoMaterialsLeavesColourMaterialAlone", true, true, false, false, 22, kMaterialMissing, true, true},
    {"FlatAndSmoothUsesSmooth", true, true, true, true, 3, kUsingSmooth, false, false},
    {"SmoothWithoutNormalsFallsBackToFlat", false, true, true, true, 3, kSmoothMissing, false, false},
    {"FlatWithoutFacetNormals", true, true, true, false, 1, kFlatMissing, false, false},
    {"ColourAndMaterialUsesMaterial", true, true, true, false, 24, kOnlyMaterial, true, false},
    {"ColourEnablesColourMaterial", true, true, true, false, 8, "", false, true},
    {"NothingAvailableWarnsInOrder", false, false, false, false, 31,
     std::string(kFlatMissing) + kSmoothMissing + kTextureMissing + kColourMissing + kMaterialMissing, true,
     true},
};

// Builds a one-triangle OBJ with only the parts the row asks for. Corners are "1/1/1" with both
// texture coordinates and normals, "1/1" with texture coordinates only, "1//1" with normals only
// and "1" with neither. Every corner shares texture coordinate 1 and normal 1. Without the mtllib
// line the model has no materials even though kMtl is still passed.
ModelPtr modelWith(const ModeCase& c)
{
    std::string obj = c.mtls ? "mtllib parts.mtl\nusemtl red\n" : "";
    obj += "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\n";
    if (c.uvs)
        obj += "vt 0 0\nvt 1 0\nvt 0 1\n";
    if (c.normals)
        obj += "vn 0 0 1\n";
    const std::string uv = c.uvs ? "/1" : (c.normals ? "/" : "");
    const std::string n = c.normals ? "/1" : "";
    obj += "f 1" + uv + n + " 2" + uv + n + " 3" + uv + n + "\n";
    ModelPtr model = parse(obj, kMtl);
    // Facet normals exist only when the row asks for them, so otherwise flat mode warns.
    if (model && c.facets)
        glmComputeFacetNormals(model.get());
    return model;
}

// Inherits DrawTest's reset of GL state around each row.
class ModeTable : public DrawTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTable, WarnsAndSwitchesColourMaterial)
{
    const ModeCase& c = GetParam();
    ModelPtr model = modelWith(c);
    ASSERT_TRUE(model);
    // Enabled before the draw so the row can show whether glmDraw turns it off or leaves it on.
    if (c.colourMaterialBefore)
        glEnable(GL_COLOR_MATERIAL);
    // Started after the model is built, so only what glmDraw prints is compared.
    testsupport::CaptureStdout out;
    glmDraw(model.get(), c.mode);
    EXPECT_EQ(out.text(), c.warnings);
    // glIsEnabled returns a GLboolean, converted here so it compares with the bool field.
    EXPECT_EQ(bool(glIsEnabled(GL_COLOR_MATERIAL)), c.colourMaterialAfter);
}

// Each row's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(Draw, ModeTable, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
