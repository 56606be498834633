#include "objects/BackWall.h"
#include "objects/Ground.h"
#include "objects/LeftWall.h"
#include "objects/Rectanglem.h"
#include "objects/RightWall.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

namespace {

// The room's surfaces seen face-on through an orthographic projection of 64 x 64 units, one unit
// a pixel, so feedback window coordinates give back scene coordinates exactly.
enum class View { Front, Side, Top };

SceneObject* current = nullptr;
void drawCurrent()
{
    current->draw();
}

struct Vertex {
    double a, b;  // the two scene coordinates across the view (see toScene)
    double s, t;
};
using Polygon = std::vector<Vertex>;

std::vector<Polygon> feedback(SceneObject& object, View view)
{
    gltest::resetState();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-32, 32, -32, 32, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    if (view == View::Side)
        glRotatef(90, 0, 1, 0);  // window right = +z, up = +y
    else if (view == View::Top)
        glRotatef(90, 1, 0, 0);  // window right = +x, up = -z
    current = &object;
    std::vector<Polygon> polygons;
    for (const auto& fb : gltest::feedbackPolygons(drawCurrent)) {
        Polygon p;
        for (const auto& v : fb) {
            const double across = v.x - 32.0, up = v.y - 32.0;
            // Top view: a = x, b = z; otherwise a is x (front) or z (side), and b is y.
            p.push_back({across, view == View::Top ? -up : up, v.tex[0], v.tex[1]});
        }
        polygons.push_back(p);
    }
    return polygons;
}

struct Box {
    double a0, a1, b0, b1;
    bool operator<(const Box& o) const { return std::tie(a0, a1, b0, b1) < std::tie(o.a0, o.a1, o.b0, o.b1); }
    bool operator==(const Box& o) const { return std::tie(a0, a1, b0, b1) == std::tie(o.a0, o.a1, o.b0, o.b1); }
};

void PrintTo(const Box& b, std::ostream* out)
{
    *out << "[" << b.a0 << ".." << b.a1 << " x " << b.b0 << ".." << b.b1 << "]";
}

Box bounds(const Polygon& p)
{
    Box box{1e9, -1e9, 1e9, -1e9};
    for (const Vertex& v : p) {
        box.a0 = std::min(box.a0, v.a);
        box.a1 = std::max(box.a1, v.a);
        box.b0 = std::min(box.b0, v.b);
        box.b1 = std::max(box.b1, v.b);
    }
    return box;
}

double area(const Polygon& p)
{
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vertex& u = p[i];
        const Vertex& w = p[(i + 1) % p.size()];
        twice += u.a * w.b - w.a * u.b;
    }
    return std::abs(twice) / 2;
}

// Feedback coordinates pass through the viewport transform in float.
constexpr double tolerance = 1e-3;

struct Surface {
    const char* name;
    std::function<SceneObject*()> make;
    View view;
    std::vector<Box> tiles;  // the quads the surface must consist of, no more and no fewer
    // Expected (s, t) of a corner at (a, b) of the tile `box`.
    std::function<std::pair<double, double>(double a, double b, const Box& box)> texture;
};

std::vector<Box> grid(double a0, double b0, int columns, int rows)
{
    std::vector<Box> tiles;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            tiles.push_back({a0 + 4.0 * j, a0 + 4.0 * j + 4, b0 + 4.0 * i, b0 + 4.0 * i + 4});
    return tiles;
}

// Every surface covers its tiles exactly once, and each tile maps the whole texture once, with
// the orientation of the room's walls: the back wall's texture upside down (t = 1 at the bottom
// of each tile), the side walls' upright (t = 0 at the floor).
TEST(RoomGeometry, SurfacesAreTheirTilesWithWholeTextureEach)
{
    testsupport::CaptureStdout quiet;
    const Surface surfaces[] = {
        {"floor: 13 x 13 tiles at y = -5", [] { return new Ground; }, View::Top, grid(-26, -26, 13, 13),
         [](double x, double z, const Box& b) { return std::make_pair((z - b.b0) / 4, (x - b.a0) / 4); }},
        {"back wall: 13 x 5 tiles at z = -26", [] { return new BackWall; }, View::Front, grid(-26, -5, 13, 5),
         [](double x, double y, const Box& b) { return std::make_pair((x - b.a0) / 4, 1 - (y - b.b0) / 4); }},
        {"left wall: two halves at x = -26", [] { return new LeftWall; }, View::Side,
         {{-26, 0, -5, 15}, {0, 26, -5, 15}},
         [](double z, double y, const Box& b) { return std::make_pair((z - b.a0) / 26, (y - b.b0) / 20); }},
        {"right wall: bricks, door from z -10 to 0, bricks", [] { return new RightWall; }, View::Side,
         {{0, 26, -5, 15}, {-10, 0, -5, 15}, {-26, -10, -5, 15}},
         [](double z, double y, const Box& b) {
             return std::make_pair((z - b.a0) / (b.a1 - b.a0), (y - b.b0) / 20);
         }},
    };
    for (const Surface& surface : surfaces) {
        SCOPED_TRACE(surface.name);
        std::unique_ptr<SceneObject> object(surface.make());
        std::set<Box> drawn;
        double total = 0;
        for (const Polygon& p : feedback(*object, surface.view)) {
            Box box = bounds(p);
            // Snap to the integer grid the tiles lie on; the check below keeps this honest.
            for (double* c : {&box.a0, &box.a1, &box.b0, &box.b1}) {
                EXPECT_NEAR(*c, std::round(*c), tolerance);
                *c = std::round(*c);
            }
            drawn.insert(box);
            total += area(p);
            for (const Vertex& v : p) {
                const auto [s, t] = surface.texture(v.a, v.b, box);
                EXPECT_NEAR(v.s, s, tolerance) << "at " << v.a << ", " << v.b;
                EXPECT_NEAR(v.t, t, tolerance) << "at " << v.a << ", " << v.b;
            }
        }
        const std::set<Box> expected(surface.tiles.begin(), surface.tiles.end());
        EXPECT_EQ(drawn, expected);
        double expectedArea = 0;
        for (const Box& b : surface.tiles)
            expectedArea += (b.a1 - b.a0) * (b.b1 - b.b0);
        EXPECT_NEAR(total, expectedArea, 0.01) << "tiles overlap or leave gaps";
    }
}

// Each wall and the floor lies in its plane: seen edge-on from the side it is one line.
TEST(RoomGeometry, SurfacesLieInTheirPlanes)
{
    testsupport::CaptureStdout quiet;
    struct Case {
        const char* name;
        std::function<SceneObject*()> make;
        View edgeOn;
        bool alongA;  // which feedback coordinate is constant
        double value;
    } cases[] = {
        {"floor y = -5", [] { return new Ground; }, View::Front, false, -5},
        {"back wall z = -26", [] { return new BackWall; }, View::Side, true, -26},
        {"left wall x = -26", [] { return new LeftWall; }, View::Front, true, -26},
        {"right wall x = 26", [] { return new RightWall; }, View::Front, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SceneObject> object(c.make());
        const auto polygons = feedback(*object, c.edgeOn);
        ASSERT_FALSE(polygons.empty());
        for (const Polygon& p : polygons)
            for (const Vertex& v : p)
                EXPECT_NEAR(c.alongA ? v.a : v.b, c.value, tolerance);
    }
}

TEST(RoomGeometry, RectangleIsARedSquareInThePlaneYZero)
{
    Rectanglem square;
    const auto top = feedback(square, View::Top);
    ASSERT_FALSE(top.empty());
    Box all{1e9, -1e9, 1e9, -1e9};
    double total = 0;
    for (const Polygon& p : top) {
        const Box b = bounds(p);
        all = {std::min(all.a0, b.a0), std::max(all.a1, b.a1), std::min(all.b0, b.b0), std::max(all.b1, b.b1)};
        total += area(p);
    }
    EXPECT_NEAR(all.a0, -5, tolerance);
    EXPECT_NEAR(all.a1, 0, tolerance);
    EXPECT_NEAR(all.b0, -5, tolerance);
    EXPECT_NEAR(all.b1, 0, tolerance);
    EXPECT_NEAR(total, 25, 0.01);
    for (const Polygon& p : feedback(square, View::Front))
        for (const Vertex& v : p)
            EXPECT_NEAR(v.b, 0, tolerance);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 0.0f);
}

}  // namespace
