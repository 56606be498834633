#include "lab/present/SphereMesh.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Vec = std::array<double, 3>;

Vec at(const std::vector<float>& v, size_t vertex)
{
    return {v[3 * vertex], v[3 * vertex + 1], v[3 * vertex + 2]};
}

TEST(SphereMesh, ClosedUnitSphereFacingOutwards)
{
    struct Case {
        int slices, stacks;
    };
    for (const Case c : {Case{10, 10}, Case{8, 6}, Case{3, 2}}) {
        const std::vector<float> v = unitSphereTriangles(c.slices, c.stacks);
        ASSERT_EQ(v.size() % 9, 0u);
        const size_t triangles = v.size() / 9;
        // a quad between each two rings, a triangle at each pole
        EXPECT_EQ(triangles, static_cast<size_t>(c.slices * (2 * c.stacks - 2)))
            << c.slices << " x " << c.stacks;
        double volume = 0.0;
        for (size_t t = 0; t < triangles; ++t) {
            const Vec a = at(v, 3 * t), b = at(v, 3 * t + 1), d = at(v, 3 * t + 2);
            for (const Vec& p : {a, b, d})
                EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 1.0, 1e-6);
            const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const Vec w{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
            const Vec n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            const Vec centre{(a[0] + b[0] + d[0]) / 3, (a[1] + b[1] + d[1]) / 3, (a[2] + b[2] + d[2]) / 3};
            // counter-clockwise seen from outside, and no triangle without area
            EXPECT_GT(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2], 1e-6)
                << "triangle " << t << " of " << c.slices << " x " << c.stacks;
            // signed volume of the tetrahedron with the origin: sums to the solid's volume
            volume += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
                       a[2] * (b[0] * d[1] - b[1] * d[0])) / 6.0;
        }
        // inscribed in the unit sphere, and closed: a hole or a flipped triangle would cut it
        EXPECT_LT(volume, 4.0 / 3.0 * 3.14159265358979);
        if (c.slices >= 8) {
            EXPECT_GT(volume, 0.8 * 4.0 / 3.0 * 3.14159265358979);
        }
    }
}

TEST(SphereMesh, TooFewFacetsGiveNothing)
{
    EXPECT_TRUE(unitSphereTriangles(2, 10).empty());
    EXPECT_TRUE(unitSphereTriangles(10, 1).empty());
}

}  // namespace
