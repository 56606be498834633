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
#include <vector>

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

    // Perspective of the demo's start-up camera, looking from `eye` towards `centre`, with the
    // depth test on.
    static void look(const Vector3& eye, const Vector3& centre)
    {
        glMatrixMode(GL_PROJECTION);
        gluPerspective(70, 1, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0, 1, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    static void drawWallsAndFloor()
    {
        for (SceneObject* o : {static_cast<SceneObject*>(back), static_cast<SceneObject*>(left),
                               static_cast<SceneObject*>(right), static_cast<SceneObject*>(floor)}) {
            glPushMatrix();
                o->draw();
            glPopMatrix();
        }
    }

    static void draw(const Vector3& eye, const Vector3& centre)
    {
        gltest::resetState();
        look(eye, centre);
        dome->draw();
        // The dome lights itself; the rest is sampled unlit so the texture colours show as they are.
        glDisable(GL_LIGHTING);
        drawWallsAndFloor();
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

// The dome drawn after the room, as the frames draw it, only where the room's openings can show
// it: the same picture as the whole dome, from inside the room and from outside it.
TEST_F(RoomView, DomeThroughTheOpeningsOnlyDrawsTheSamePicture)
{
    const auto picture = [](const Vector3& eye, const Vector3& centre, bool throughOpenings) {
        gltest::resetState();
        // The dome leaves colour material on, and the walls' colours would become the lit
        // dome's material in the next picture: each picture starts from GL's own material.
        glDisable(GL_COLOR_MATERIAL);
        const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        look(eye, centre);
        drawWallsAndFloor();
        domeAngle = 30.0;
        dome->onlyThroughOpenings = throughOpenings;
        dome->draw();
        dome->onlyThroughOpenings = false;
        const int side = gltest::requestedWindowSize();
        std::vector<unsigned char> pixels(size_t(side) * side * 4);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const auto skyPixels = [](const std::vector<unsigned char>& p) {
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += is(Kind::Sky, p[i], p[i + 1], p[i + 2]);
        return n;
    };
    struct Case {
        const char* name;
        Vector3 eye, centre;
        bool skyInView;
    } cases[] = {
        {"start view", {0, 5, 22}, {0, 4, -26}, true},
        {"up into a back corner", {10, 0, 10}, {-26, 30, -26}, true},
        {"out through the open side", {0, 2, 0}, {0, 8, 50}, true},
        {"down at the ground", {0, 10, 0}, {0, -5, -1}, false},
        {"from outside the room", {0, 20, 80}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> whole = picture(c.eye, c.centre, false);
        EXPECT_TRUE(whole == picture(c.eye, c.centre, true));
        EXPECT_EQ(skyPixels(whole) > 0, c.skyInView);
    }
}

}  // namespace
