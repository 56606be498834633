/*
 * Checks skywindow::box, which takes a modelview matrix, a projection matrix and a viewport and
 * gives the window rectangle (x, y, width, height) through which the dome can show past the room.
 * It returns false when the near plane leaves the room. The test rebuilds the engine's
 * gluPerspective and gluLookAt matrices in double precision and projects chosen world points
 * itself. It then checks which of those points fall inside the rectangle.
 */
#include "objects/SkyWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The width and height set both the viewport and the aspect ratio of the projection.
constexpr int width = 1024, height = 720;
const int viewport[4] = {0, 0, width, height};

struct Vec3 {
    double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 unit(Vec3 a)
{
    const double n = std::sqrt(dot(a, a));
    return {a.x / n, a.y / n, a.z / n};
}

using Mat4 = std::array<double, 16>;  // column-major, as GL keeps matrices

struct View {
    Mat4 modelView, projection;
};

// The engine's perspective (70 degrees, near 1, far 1000) from `eye` towards `centre`, as
// gluPerspective and gluLookAt make them.
View lookingAt(Vec3 eye, Vec3 centre, Vec3 up = {0, 1, 0})
{
    // These are the forward, side and true-up axes that gluLookAt builds; up must not be parallel
    // to the viewing direction, or s has zero length.
    const Vec3 f = unit(centre - eye), s = unit(cross(f, up)), u = cross(s, f);
    // Column-major: the first four values are column 0, (s.x, u.x, -f.x, 0), and the last column
    // holds the translation.
    const Mat4 modelView = {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0,
                            -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
    // t is the cotangent of half the 70-degree field of view, about 1.43.
    const double n = 1.0, far = 1000.0, t = 1.0 / std::tan(70.0 * 3.14159265358979 / 360.0);
    const double aspect = double(width) / height;
    const Mat4 projection = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (far + n) / (n - far), -1,
                             0, 0, 2 * far * n / (n - far), 0};
    return {modelView, projection};
}

bool boxOf(const View& v, int out[4])
{
    return skywindow::box(v.modelView.data(), v.projection.data(), viewport, out);
}

// Where a point of the world lands in the window.
std::array<double, 2> windowOf(const View& v, Vec3 p)
{
    // Element (row r, column k) of a column-major matrix sits at index 4k + r.
    double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
    const double in[4] = {p.x, p.y, p.z, 1};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            eye[r] += v.modelView[4 * k + r] * in[k];
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            clip[r] += v.projection[4 * k + r] * eye[k];
    // The perspective divide gives coordinates in [-1, 1], which map onto the viewport; clip x of
    // 0 lands at 512.
    return {(clip[0] / clip[3] + 1) * 0.5 * width, (clip[1] / clip[3] + 1) * 0.5 * height};
}

bool inside(const int box[4], std::array<double, 2> p)
{
    // Edges count as inside.
    return p[0] >= box[0] && p[0] <= box[0] + box[2] && p[1] >= box[1] && p[1] <= box[1] + box[3];
}

TEST(SkyWindow, FromInsideTheRoomTheBoxHoldsTheSkyAboveTheWallsAndNoWallBelowThem)
{
    // The start view: in the room, looking at the back wall.
    const View v = lookingAt({0, 5, 20}, {0, 4, -26});
    int box[4];
    ASSERT_TRUE(boxOf(v, box));
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[2], width);
    EXPECT_EQ(box[1] + box[3], height) << "up to the top of the window";
    EXPECT_LT(box[3], height / 2) << "the walls fill the lower part";

    // Seen past the back wall's top edge the dome lies inside; the back wall a little below that
    // edge, the ground and the side walls' lower parts lie outside.
    EXPECT_TRUE(inside(box, windowOf(v, {0, 15.5, -26})));
    EXPECT_TRUE(inside(box, windowOf(v, {0, 60, -150})));
    for (Vec3 hidden : {Vec3{0, 12, -26}, Vec3{10, -5, -10},
                              Vec3{-26, 0, -10}, Vec3{26, 2, -20}}) {
        SCOPED_TRACE(hidden.y);
        EXPECT_FALSE(inside(box, windowOf(v, hidden)));
    }
}

TEST(SkyWindow, LookingOutThroughTheFrontTheOpeningFillsTheView)
{
    const View v = lookingAt({0, 5, 0}, {0, 5, 50});
    int box[4];
    ASSERT_TRUE(boxOf(v, box));
    EXPECT_TRUE(inside(box, windowOf(v, {0, 5, 100})));
    EXPECT_TRUE(inside(box, windowOf(v, {-20, -4, 26})));
}

TEST(SkyWindow, LookingDownAtTheGroundNoOpeningIsInView)
{
    // Looking straight down makes the default up parallel to the view, so -z is given as up.
    const View v = lookingAt({0, 10, 0}, {0, -5, 0}, {0, 0, -1});
    int box[4];
    ASSERT_TRUE(boxOf(v, box));
    // A box is still returned, but with no area.
    EXPECT_EQ(box[2] * box[3], 0);
}

TEST(SkyWindow, NoBoxWhereTheNearPlaneLeavesTheRoom)
{
    struct Case {
        const char* name;
        View view;
    } cases[] = {
        {"outside, in front of the open side", lookingAt({0, 5, 60}, {0, 5, 0})},
        {"above the walls", lookingAt({0, 70, 0}, {0, 0, 0}, {0, 0, -1})},
        {"the near plane through the back wall", lookingAt({0, 5, -25.5}, {0, 5, -40})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int box[4];
        EXPECT_FALSE(boxOf(c.view, box));
    }
}

}  // namespace
