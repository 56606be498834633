/*
 * The shadow projection matrix that ShadowPlane builds for SceneManager::shadowSource is checked
 * here. project multiplies that matrix by a point by hand and returns the homogeneous result. The
 * tests check three things: where a point lands after the divide by w, which sign w takes for each
 * wall, and chosen matrix elements.
 */
#include "scene/SceneManager.h"
#include "scene/ShadowPlane.h"

#include <gtest/gtest.h>

namespace {

struct Projected {
    double x, y, z, w;
};

// The matrix is read column-major, as OpenGL stores it: row r, column c is m[4 * c + r]. The point
// gets w = 1.
Projected project(const ShadowPlane& plane, double x, double y, double z)
{
    float m[16];
    plane.projectionMatrix(SceneManager::shadowSource, m);
    const double v[4] = {x, y, z, 1.0};
    double out[4];
    for (int r = 0; r < 4; ++r) {
        out[r] = 0;
        for (int c = 0; c < 4; ++c)
            out[r] += m[4 * c + r] * v[c];
    }
    return {out[0], out[1], out[2], out[3]};
}

TEST(ShadowPlane, FloorProjectionOfTheOriginFollowsTheRayFromTheSource)
{
    const ShadowPlane floor({0.0f, -4.95f, 0.0f}, {0.0f, -1.0f, 0.0f});
    const Projected p = project(floor, 0, 0, 0);
    // w must be positive before dividing, because its sign decides whether the shadow is kept at
    // all.
    ASSERT_GT(p.w, 0) << "the floor plane faces away from the source and keeps its shadows";
    // matrix elements are floats: a few parts in a million after the divide
    EXPECT_NEAR(p.x / p.w, -4.5, 1e-4);
    EXPECT_NEAR(p.y / p.w, -4.95, 1e-4);
    EXPECT_NEAR(p.z / p.w, -4.5, 1e-4);
}

TEST(ShadowPlane, WeightSignDecidesWhichWallsShowShadows)
{
    struct Case {
        const char* name;
        Vector3 point, normal;
        bool shows;
    } cases[] = {
        {"floor", {0, -4.95f, 0}, {0, -1, 0}, true},
        {"back wall", {0, 0, -25.95f}, {0, 0, -1}, true},
        {"left wall", {-25.95f, 0, 0}, {-1, 0, 0}, true},
        {"right wall", {25.95f, 0, 0}, {1, 0, 0}, false},
    };
    // caster vertices spread through the room
    const double xs[] = {-25, 0, 25}, ys[] = {-4.9, 5, 15}, zs[] = {-25, 0, 25};
    // For each plane, all 27 grid points must give w of the same sign: positive for the floor,
    // back and left walls, negative for the right wall.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadowPlane plane(c.point, c.normal);
        for (double x : xs)
            for (double y : ys)
                for (double z : zs) {
                    const Projected p = project(plane, x, y, z);
                    if (c.shows)
                        EXPECT_GT(p.w, 0) << x << "," << y << "," << z;
                    else
                        EXPECT_LT(p.w, 0) << "clipped away: " << x << "," << y << "," << z;
                }
    }
}

TEST(ShadowPlane, MatrixIsColumnMajorWithTheLastRowThePlaneNormal)
{
    const ShadowPlane plane({0.0f, 0.0f, -25.95f}, {0.0f, 0.0f, -1.0f});
    float m[16];
    plane.projectionMatrix(SceneManager::shadowSource, m);
    // row 3 = (Nx, Ny, Nz, -N.L)
    EXPECT_FLOAT_EQ(m[3], 0.0f);
    EXPECT_FLOAT_EQ(m[7], 0.0f);
    EXPECT_FLOAT_EQ(m[11], -1.0f);
    EXPECT_FLOAT_EQ(m[15], 500.0f);
    // column 3, row 0 = -Lx (N.P) = -500 * 25.95
    EXPECT_FLOAT_EQ(m[12], static_cast<float>(-500.0 * (-1.0 * -25.95f)));
}

}  // namespace
