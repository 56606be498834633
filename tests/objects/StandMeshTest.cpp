#include "glm/glm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace {

using Point = std::array<float, 3>;

// The stand as the scene places it: fitted into the unit cube, scaled by 8.6 and moved by
// (0, 2, -0.5), as the platform draws it.
class StandMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        model = glmReadOBJ("dat/tow.obj");
        glmFitUnitCube(model);
        glmComputeFacetNormals(model);
    }
    static void TearDownTestSuite() { glmDelete(model); }

    static Point scene(uint32_t vertex)
    {
        const float* v = &model->vertices[3 * vertex];
        return {8.6f * v[0], 8.6f * v[1] + 2.0f, 8.6f * v[2] - 0.5f};
    }

    static ObjGroup* group(const char* name)
    {
        ObjGroup* g = glmLookupGroup(model, name);
        EXPECT_NE(g, nullptr) << "no group \"" << name << "\"";
        return g;
    }

    // Lowest and highest scene coordinates of the group's triangles.
    static std::pair<Point, Point> bounds(const ObjGroup* g)
    {
        Point lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (uint32_t i = 0; i < g->tricount; ++i)
            for (uint32_t corner : model->tris[g->tris[i]].vidx) {
                const Point p = scene(corner);
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], p[a]);
                    hi[a] = std::max(hi[a], p[a]);
                }
            }
        return {lo, hi};
    }

    static ObjModel* model;
};

ObjModel* StandMesh::model = nullptr;

// Float rounding of the fit and the scale, a few units in the last place at these magnitudes.
constexpr float tolerance = 1e-4f;

TEST_F(StandMesh, BaseRestsOnTheFloorAndCrossbarPassesThePivot)
{
    const auto [baseLo, baseHi] = bounds(group(" base"));
    EXPECT_NEAR(baseLo[1], -5.0f, tolerance) << "the base stands on the floor at y = -5";
    EXPECT_LT(baseHi[1], -4.0f);

    float lowest = 1e9f;
    for (uint32_t v = 1; v <= model->vertexcount; ++v)
        lowest = std::min(lowest, scene(v)[1]);
    EXPECT_NEAR(lowest, -5.0f, tolerance) << "nothing sinks into the floor";

    const auto [barLo, barHi] = bounds(group(" crossbar"));
    const Point pivot{0.0f, 9.0f, 0.0f};
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(barLo[a], pivot[a] + tolerance) << "axis " << a;
        EXPECT_GE(barHi[a], pivot[a] - tolerance) << "axis " << a;
    }
}

// The bob (radius 0.5 on a 6-unit rod about (0, 9, 0), swinging in the plane z = 0) sweeps
// |x| <= 6.5, 2.5 <= y <= 15.5, |z| <= 0.5. Apart from the crossbar that carries the pivot,
// nothing of the stand may come within half a unit of that.
TEST_F(StandMesh, EverythingButTheCrossbarStandsClearOfTheSwing)
{
    const ObjGroup* crossbar = group(" crossbar");
    for (const ObjGroup* g = model->grouplist; g; g = g->next) {
        if (g == crossbar)
            continue;
        SCOPED_TRACE(g->name);
        for (uint32_t i = 0; i < g->tricount; ++i) {
            Point lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (uint32_t corner : model->tris[g->tris[i]].vidx) {
                const Point p = scene(corner);
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], p[a]);
                    hi[a] = std::max(hi[a], p[a]);
                }
            }
            const bool overlaps = lo[0] < 7.0f && hi[0] > -7.0f && lo[1] < 16.0f && hi[1] > 2.0f &&
                                  lo[2] < 1.0f && hi[2] > -1.0f;
            EXPECT_FALSE(overlaps) << "triangle " << g->tris[i];
        }
    }
}

// Every group has a material of its own and texture coordinates, so the platform's drawing mode
// needs nothing the file lacks.
TEST_F(StandMesh, GroupsHaveMaterialsAndTextureCoordinates)
{
    ASSERT_NE(model->uvs, nullptr);
    ASSERT_GE(model->mtlcount, 2u);
    int groupsWithTriangles = 0;
    for (const ObjGroup* g = model->grouplist; g; g = g->next) {
        if (g->tricount == 0)
            continue;
        ++groupsWithTriangles;
        EXPECT_NE(g->mtl, 0u) << g->name << " uses the default material";
        for (uint32_t i = 0; i < g->tricount; ++i)
            for (uint32_t uv : model->tris[g->tris[i]].uvidx)
                EXPECT_TRUE(uv >= 1 && uv <= model->uvcount);
    }
    EXPECT_GE(groupsWithTriangles, 3) << "base, posts and crossbar";
}

// Closed and wound outwards: every edge is used once in each direction, and the enclosed volume
// (the sum of signed tetrahedra from the origin) is positive.
TEST_F(StandMesh, BlocksAreClosedAndWoundOutwards)
{
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    double volume = 0;
    for (uint32_t i = 0; i < model->tricount; ++i) {
        const uint32_t* v = model->tris[i].vidx;
        for (int c = 0; c < 3; ++c)
            ++edges[{v[c], v[(c + 1) % 3]}];
        const Point a = scene(v[0]), b = scene(v[1]), c = scene(v[2]);
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << edge.first << "-" << edge.second;
    }
    EXPECT_GT(volume, 0.0);
}

}  // namespace
