// Fitting into the unit cube, facet normals and smoothed vertex normals.

#include "GlmTestSupport.h"
#include "glm/glm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using glmtest::ModelPtr;
using glmtest::parse;

namespace {

// Single-precision results of a few operations on values near 1.
constexpr float kTol = 1e-5f;

struct Box {
    float min[3], max[3];
};

Box bounds(const ObjModel& m)
{
    Box box{{m.vertices[3], m.vertices[4], m.vertices[5]}, {m.vertices[3], m.vertices[4], m.vertices[5]}};
    for (uint32_t i = 1; i <= m.vertexcount; ++i)
        for (int a = 0; a < 3; ++a) {
            box.min[a] = std::fmin(box.min[a], m.vertices[3 * i + a]);
            box.max[a] = std::fmax(box.max[a], m.vertices[3 * i + a]);
        }
    return box;
}

struct FitCase {
    const char* name;
    const char* obj;
    float scale;
    Box after;
};

const FitCase kFitCases[] = {
    {"CubeFromZeroToTwo", "v 0 0 0\nv 2 2 2\nv 0 2 0\n", 1.0f, {{-1, -1, -1}, {1, 1, 1}}},
    {"WidestAxisAcrossZero", "v -3 -1 -1\nv 1 1 1\n", 0.5f, {{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}}},
    // Extents add the magnitudes of the extremes, so a box away from the origin ends up smaller.
    {"BoxAwayFromOrigin", "v 2 0 0\nv 4 0 0\n", 1.0f / 3.0f, {{-1.0f / 3, 0, 0}, {1.0f / 3, 0, 0}}},
    // A lone point still has extents |max| + |min| > 0: it moves to the origin.
    {"SinglePoint", "v 5 6 7\n", 2.0f / 14.0f, {{0, 0, 0}, {0, 0, 0}}},
    // No size to scale: the model stays as it is, with nothing infinite in it.
    {"AllAtOrigin", "v 0 0 0\nv 0 0 0\n", 1.0f, {{0, 0, 0}, {0, 0, 0}}},
    {"HugeCoordinates", "v -3e38 0 0\nv 3e38 0 0\n", float(2.0 / 6e38), {{-1, 0, 0}, {1, 0, 0}}},
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, ScalesIntoTheUnitCube)
{
    ModelPtr model = parse(GetParam().obj);
    ASSERT_TRUE(model);
    EXPECT_NEAR(glmFitUnitCube(model.get()), GetParam().scale, GetParam().scale * kTol);
    Box box = bounds(*model);
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(box.min[a], GetParam().after.min[a], kTol) << "axis " << a;
        EXPECT_NEAR(box.max[a], GetParam().after.max[a], kTol) << "axis " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Normals, FitTable, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Normals, EmptyModelIsLeftAlone)
{
    ModelPtr model = parse("# nothing\n");
    ASSERT_TRUE(model);
    EXPECT_EQ(glmFitUnitCube(model.get()), 1.0f);
    glmComputeFacetNormals(model.get());
    glmVertexNormals(model.get(), 50.0f);
    EXPECT_EQ(model->normalcount, 0u);
}

struct FacetCase {
    const char* name;
    const char* face;
    float normal[3];
};

const FacetCase kFacetCases[] = {
    {"CounterClockwiseFacesTheViewer", "f 1 2 3\n", {0, 0, 1}},
    {"ClockwiseFacesAway", "f 1 3 2\n", {0, 0, -1}},
    {"LongSidesStillUnitLength", "f 1 4 3\n", {0, 0, 1}},
    // Collinear corners have no direction: the zero vector stays, nothing becomes NaN.
    {"CollinearCornersGiveZero", "f 1 2 4\n", {0, 0, 0}},
    {"RepeatedCornerGivesZero", "f 1 1 2\n", {0, 0, 0}},
};

class FacetTable : public ::testing::TestWithParam<FacetCase> {};

TEST_P(FacetTable, NormalFollowsTheWinding)
{
    ModelPtr model = parse(std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 7 0 0\n") + GetParam().face);
    ASSERT_TRUE(model);
    glmComputeFacetNormals(model.get());
    ASSERT_EQ(model->facetnormcount, 1u);
    EXPECT_EQ(model->tris[0].facetidx, 1u);
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(model->facetnorms[3 + a], GetParam().normal[a], kTol);
}

INSTANTIATE_TEST_SUITE_P(Normals, FacetTable, ::testing::ValuesIn(kFacetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two triangles sharing the edge from vertex 1 to vertex 2 along x. The first lies flat facing +z,
// the second is folded about the edge so that its normal turns by foldDegrees towards +y.
ModelPtr foldedPair(double foldDegrees)
{
    const double fold = foldDegrees * 3.141592653589793 / 180.0;
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0.5 1 0\nv 0.5 " + std::to_string(-std::cos(fold)) + " " +
                      std::to_string(std::sin(fold)) + "\nf 1 2 3\nf 2 1 4\n";
    return parse(obj);
}

struct FoldCase {
    const char* name;
    double fold;      // degrees between the two facet normals
    float angle;      // smoothing angle given to glmVertexNormals
    bool smooth;      // whether the shared edge gets one averaged normal
    uint32_t normals; // normals made: shared vertices give 1 when smooth, else 2; the others 1 each
};

const FoldCase kFoldCases[] = {
    {"RightAngleStaysHard", 90, 50, false, 6},
    {"ShallowFoldIsSmoothed", 30, 50, true, 4},
    {"WideAngleSmoothsRightAngle", 90, 180, true, 4},
    // Exactly opposite normals never pass, not even at 180 degrees.
    {"OppositeNormalsStayHard", 180, 180, false, 6},
};

class FoldTable : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTable, SharedEdgeNormals)
{
    const FoldCase& c = GetParam();
    ModelPtr model = foldedPair(c.fold);
    ASSERT_TRUE(model);
    glmComputeFacetNormals(model.get());
    glmVertexNormals(model.get(), c.angle);
    EXPECT_EQ(model->normalcount, c.normals);

    const float* facet[2] = {model->facetnorms + 3, model->facetnorms + 6};
    float halfway[3] = {facet[0][0] + facet[1][0], facet[0][1] + facet[1][1], facet[0][2] + facet[1][2]};
    glmUnitVector(halfway);
    for (uint32_t t = 0; t < 2; ++t)
        for (int corner = 0; corner < 3; ++corner) {
            const ObjTriangle& tri = model->tris[t];
            SCOPED_TRACE("triangle " + std::to_string(t) + " corner " + std::to_string(corner));
            ASSERT_GE(tri.nidx[corner], 1u);
            ASSERT_LE(tri.nidx[corner], model->normalcount);
            const float* n = model->normals + 3 * tri.nidx[corner];
            const bool onEdge = tri.vidx[corner] <= 2;
            const float* expected = c.smooth && onEdge ? halfway : facet[t];
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(n[a], expected[a], kTol);
        }
}

INSTANTIATE_TEST_SUITE_P(Normals, FoldTable, ::testing::ValuesIn(kFoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Normals, SmoothCornersShareOneNormal)
{
    ModelPtr model = foldedPair(30);
    ASSERT_TRUE(model);
    glmComputeFacetNormals(model.get());
    glmVertexNormals(model.get(), 50);
    // Vertex 1 is corner 0 of the first triangle and corner 1 of the second.
    EXPECT_EQ(model->tris[0].nidx[0], model->tris[1].nidx[1]);
    EXPECT_EQ(model->tris[0].nidx[1], model->tris[1].nidx[0]);
    EXPECT_NE(model->tris[0].nidx[0], model->tris[0].nidx[1]);
}

TEST(Normals, VertexWithoutTriangleIsReportedOnce)
{
    ModelPtr model = parse("v 0 0 0\nv 1 0 0\nv 5 5 5\nv 0 1 0\nv 6 6 6\nf 1 2 4\n");
    ASSERT_TRUE(model);
    glmComputeFacetNormals(model.get());
    ::testing::internal::CaptureStderr();
    glmVertexNormals(model.get(), 50);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "glmVertexNormals(): vertex w/o a triangle\n"
                   "glmVertexNormals(): vertex w/o a triangle\n");
    EXPECT_EQ(model->normalcount, 3u);
}

// A triangle naming one vertex twice: every corner still gets a normal of its own vertex list,
// and nothing infinite appears although the facet has no direction.
TEST(Normals, RepeatedVertexCornersAllGetNormals)
{
    ModelPtr model = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 1 2\nf 1 2 3\n");
    ASSERT_TRUE(model);
    glmComputeFacetNormals(model.get());
    glmVertexNormals(model.get(), 90);
    for (uint32_t t = 0; t < model->tricount; ++t)
        for (int c = 0; c < 3; ++c) {
            const uint32_t n = model->tris[t].nidx[c];
            ASSERT_GE(n, 1u);
            ASSERT_LE(n, model->normalcount);
            for (int a = 0; a < 3; ++a)
                EXPECT_TRUE(std::isfinite(model->normals[3 * n + a]));
        }
}

TEST(Normals, UnitVectorLeavesZeroAlone)
{
    float zero[3] = {0, 0, 0};
    glmUnitVector(zero);
    EXPECT_EQ(zero[0], 0.0f);
    EXPECT_EQ(zero[1], 0.0f);
    EXPECT_EQ(zero[2], 0.0f);
    float v[3] = {3, 0, 4};
    glmUnitVector(v);
    EXPECT_NEAR(v[0], 0.6f, kTol);
    EXPECT_NEAR(v[2], 0.8f, kTol);
}

TEST(NormalsDeathTest, MissingPrerequisitesAreAssertions)
{
    EXPECT_DEATH(glmFitUnitCube(nullptr), "model");
    EXPECT_DEATH(glmComputeFacetNormals(nullptr), "model");
    ModelPtr model = parse("v 0 0 0\n");
    ASSERT_TRUE(model);
    EXPECT_DEATH(glmVertexNormals(model.get(), 50), "model->facetnorms");
}

}  // namespace
