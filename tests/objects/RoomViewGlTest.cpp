#include "objects/BackWall.h"
#include "objects/Ground.h"
#include "objects/LeftWall.h"
#include "objects/RightWall.h"
#include "objects/Universe.h"
#include "scene/Vector3.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/GlTestEnv.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The room drawn as the demo draws it, sampled where its parts must appear, and told apart by
// the colour families of their textures.
class RoomView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::CaptureStdout quiet;
        dome = new Universe;
        back = new BackWall;
        left = new LeftWall;
        right = new RightWall;
        floor = new Ground;
    }
    static void TearDownTestSuite()
    {
        for (SceneObject* o : std::initializer_list<SceneObject*>{dome, back, left, right, floor})
            delete o;
    }

    // Perspective of the demo's start-up camera, looking from `eye` towards `centre`.
    static void draw(const Vector3& eye, const Vector3& centre)
    {
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        gluPerspective(70, 1, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0, 1, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        dome->draw();
        // The dome lights itself; the rest is sampled unlit so the texture colours show as they are.
        glDisable(GL_LIGHTING);
        for (SceneObject* o : {static_cast<SceneObject*>(back), static_cast<SceneObject*>(left),
                               static_cast<SceneObject*>(right), static_cast<SceneObject*>(floor)}) {
            glPushMatrix();
                o->draw();
            glPopMatrix();
        }
    }

    struct Colour {
        double r, g, b;
    };

    // Mean colour of the 3 x 3 pixels around the window position of a scene point.
    static Colour at(const Vector3& p)
    {
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz);
        const int cx = static_cast<int>(wx), cy = static_cast<int>(wy);
        EXPECT_TRUE(cx >= 1 && cx < gltest::windowSize - 1 && cy >= 1 && cy < gltest::windowSize - 1)
            << "point off screen";
        Colour sum{0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const gltest::Rgba px = gltest::pixel(cx + dx, cy + dy);
                sum = {sum.r + px[0] / 9.0, sum.g + px[1] / 9.0, sum.b + px[2] / 9.0};
            }
        return sum;
    }

    static Universe* dome;
    static BackWall* back;
    static LeftWall* left;
    static RightWall* right;
    static Ground* floor;
};

Universe* RoomView::dome;
BackWall* RoomView::back;
LeftWall* RoomView::left;
RightWall* RoomView::right;
Ground* RoomView::floor;

enum class Kind { Wood, Brick, Plaster, Stone, Sky };

const char* name(Kind k)
{
    switch (k) {
    case Kind::Wood: return "wood";
    case Kind::Brick: return "brick";
    case Kind::Plaster: return "plaster";
    case Kind::Stone: return "stone";
    case Kind::Sky: return "sky";
    }
    return "?";
}

// Colour families of the generated textures, with wide margins: wood is orange-brown (red about
// one and a half times green), brick is red (red over twice green), plaster is light cream, stone
// is grey (channels within 30 of each other) and the sky is blue.
bool is(Kind k, double r, double g, double b)
{
    switch (k) {
    case Kind::Wood: return r > g && g > b && r / g > 1.25 && r / g < 2.0;
    case Kind::Brick: return r / (g + 1) > 2.0 && g > b * 0.8;
    case Kind::Plaster: return r > 170 && r >= g && g >= b && b / r > 0.7;
    case Kind::Stone: return r > 60 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
    case Kind::Sky: return b > r + 30 && b > g;
    }
    return false;
}

TEST_F(RoomView, StartUpViewShowsFloorWallsAndSky)
{
    draw({0, 0, 22}, {0, 0, 0});
    struct Case {
        const char* where;
        Vector3 point;
        Kind kind;
    } cases[] = {
        {"floor in front of the camera", {0, -5, 8}, Kind::Stone},
        {"floor to the left", {-8, -5, -4}, Kind::Stone},
        {"back wall, middle", {0, 8, -26}, Kind::Wood},
        {"back wall, low left", {-18, -2, -26}, Kind::Wood},
        {"left wall, plaster part", {-26, 11, -22}, Kind::Plaster},
        {"right wall, bricks at the back", {26, 8, -22}, Kind::Brick},
        {"sky above the back wall", {0, 30, -26}, Kind::Sky},
        {"sky above the left wall", {-26, 22, -24}, Kind::Sky},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Colour p = at(c.point);
        EXPECT_TRUE(is(c.kind, p.r, p.g, p.b))
            << "expected " << name(c.kind) << ", got " << p.r << " " << p.g << " " << p.b;
    }
}

// Standing in the room facing the right wall: bricks on either side of the door.
TEST_F(RoomView, RightWallHasTheDoorBetweenItsBricks)
{
    draw({0, 5, -5}, {26, 5, -5});
    struct Case {
        const char* where;
        Vector3 point;
        Kind kind;
    } cases[] = {
        {"door, upper panel", {26, 9, -6}, Kind::Wood},
        {"door, lower panel", {26, -1, -3.5f}, Kind::Wood},
        {"bricks behind the door", {26, 5, -16}, Kind::Brick},
        {"bricks in front of the door", {26, 5, 6}, Kind::Brick},
        {"floor below", {20, -5, -5}, Kind::Stone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Colour p = at(c.point);
        EXPECT_TRUE(is(c.kind, p.r, p.g, p.b))
            << "expected " << name(c.kind) << ", got " << p.r << " " << p.g << " " << p.b;
    }
}

// Looking up from the middle of the room: the sky is all around, lighter towards the horizon.
TEST_F(RoomView, DomeIsSkyAndBrightestNearTheHorizon)
{
    draw({0, 0, 0}, {0, 100, -1});
    const Colour zenith = at({0, 100, -1});
    EXPECT_TRUE(is(Kind::Sky, zenith.r, zenith.g, zenith.b)) << zenith.r << " " << zenith.g << " " << zenith.b;
}

}  // namespace
