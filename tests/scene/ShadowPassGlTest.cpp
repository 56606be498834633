#include "scene/SceneManager.h"
#include "scene/SceneObject.h"
#include "scene/ShadowPlane.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// A floor tile in mid grey, the only shadow receiver.
class Receiver : public SceneObject {
public:
    Receiver() { receivesShadow = 1; }
    void draw() override
    {
        glDisable(GL_LIGHTING);  // the passes turn lighting back on; these tiles are unlit
        glColor3ub(128, 128, 128);
        glBegin(GL_QUADS);
            glVertex3f(-5, -5, 5);
            glVertex3f(5, -5, 5);
            glVertex3f(5, -5, -5);
            glVertex3f(-5, -5, -5);
        glEnd();
    }
};

// A second receiver below the floor (y = -7), drawn after it: where the floor covers it, its
// fragments fail the depth test; beyond the floor's edge they are drawn.
class LowerTile : public SceneObject {
public:
    LowerTile() { receivesShadow = 1; }
    void draw() override
    {
        glDisable(GL_LIGHTING);
        glColor3ub(200, 100, 50);
        glBegin(GL_QUADS);
            glVertex3f(-2, -7, 2);
            glVertex3f(8, -7, 2);
            glVertex3f(8, -7, -8);
            glVertex3f(-2, -7, -8);
        glEnd();
    }
};

// A white square at y = 0, counter-clockwise seen from above; keeps the shadow colour.
class Caster : public SceneObject {
public:
    Caster(float x0, float x1) : x0(x0), x1(x1) {}
    void draw() override
    {
        if (!inShadowPass) {
            glDisable(GL_LIGHTING);
            glColor3ub(255, 255, 255);
        }
        glBegin(GL_QUADS);
            glVertex3f(x0, 0, 1);
            glVertex3f(x1, 0, 1);
            glVertex3f(x1, 0, -1);
            glVertex3f(x0, 0, -1);
        glEnd();
    }
    bool castsShadow() override { return true; }
    float x0, x1;
};

// Looks straight down on the floor: window x = world x, window up = world -z, 3.2 pixels a unit.
class ShadowPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        gltest::resetState();
        glClearColor(0, 0, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glOrtho(-10, 10, -10, 10, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glRotatef(90, 1, 0, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        manager.addObject(&receiver);
        manager.addObject(&left);
        manager.addObject(&right);
    }

    static gltest::Rgba at(float worldX, float worldZ)
    {
        return gltest::pixel(static_cast<int>((worldX + 10) * 3.2f),
                             static_cast<int>((-worldZ + 10) * 3.2f));
    }

    SceneManager manager;
    Receiver receiver;
    // Shadows land 4.5 units towards -x and -z; x' = 1.009 x - 4.5.
    Caster left{-1, 1};   // shadow x from -5.51 to -3.49, partly off the receiver
    Caster right{0, 2};   // shadow x from -4.5 to -2.48, overlapping the left one
};

// Values of a channel after blending: 40 % darker, one step of rounding either way.
constexpr int grey = 128, darkGrey = 77, blue = 255;

TEST_F(ShadowPass, PlainShadowsAreOpaqueBlackAndNotConfined)
{
    ShadowPlane floor({0, -4.95f, 0}, {0, -1, 0});
    manager.addShadowPlane(&floor);
    manager.drawScene();
    manager.drawPlanarShadows(false);

    for (float x : {-4.8f, -4.0f, -3.0f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, -4.5f)[0], 0);
        EXPECT_EQ(at(x, -4.5f)[2], 0);
    }
    EXPECT_EQ(at(-5.3f, -4.5f)[2], 0) << "off the receiver the shadow still covers the background";
    EXPECT_EQ(at(3.0f, 3.0f)[0], grey) << "unshadowed receiver";
    EXPECT_EQ(at(0.5f, 0.0f)[0], 255) << "the caster itself";
}

TEST_F(ShadowPass, StencilShadowDarkensReceiverOnceAndNothingElse)
{
    ShadowPlane floor({0, -4.95f, 0}, {0, -1, 0});
    manager.addShadowPlane(&floor);
    manager.drawWithStencilShadows();

    struct Case {
        const char* name;
        float x, z;
        int red, blueChannel;
    } cases[] = {
        {"left shadow only", -4.8f, -4.5f, darkGrey, darkGrey},
        {"both shadows overlap: darkened once", -4.0f, -4.5f, darkGrey, darkGrey},
        {"right shadow only", -3.0f, -4.5f, darkGrey, darkGrey},
        {"shadow beyond the receiver is not drawn", -5.3f, -4.5f, 0, blue},
        {"unshadowed receiver", 3.0f, 3.0f, grey, grey},
        {"caster drawn normally", 0.5f, 0.0f, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gltest::Rgba p = at(c.x, c.z);
        EXPECT_NEAR(p[0], c.red, 1);
        EXPECT_NEAR(p[2], c.blueChannel, 1);
    }
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

// Marking the receivers while drawing them leaves every pixel's colour, depth and stencil value
// as the separate marking and drawing passes do, over a stencil buffer left from an earlier frame.
TEST_F(ShadowPass, MarkingWhileDrawingLeavesWhatTheTwoPassesLeave)
{
    ShadowPlane floor({0, -4.95f, 0}, {0, -1, 0});
    manager.addShadowPlane(&floor);
    LowerTile lower;
    manager.addObject(&lower);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    struct Buffers {
        std::vector<unsigned char> colour, stencil;
        std::vector<unsigned int> depth;
    };
    constexpr int leftOver = 5;
    const auto render = [&](bool onePassOn) {
        manager.markReceiversWhileDrawing = onePassOn;
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glClearStencil(leftOver);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        manager.drawWithStencilShadows();
        Buffers b{std::vector<unsigned char>(size_t(w) * h * 4), std::vector<unsigned char>(size_t(w) * h),
                  std::vector<unsigned int>(size_t(w) * h)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, b.colour.data());
        glReadPixels(0, 0, w, h, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, b.stencil.data());
        glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, b.depth.data());
        return b;
    };
    const Buffers twoPasses = render(false);
    const Buffers onePass = render(true);

    EXPECT_TRUE(twoPasses.colour == onePass.colour);
    EXPECT_TRUE(twoPasses.depth == onePass.depth);
    EXPECT_TRUE(twoPasses.stencil == onePass.stencil);
    // What was compared holds all three kinds of pixel: marked receivers, shadowed ones (raised
    // once) and the left-over value where no receiver lies.
    for (int value : {1, 2, leftOver}) {
        SCOPED_TRACE(value);
        EXPECT_GT(std::count(onePass.stencil.begin(), onePass.stencil.end(), value), 0);
    }
    const gltest::Rgba beyondFloor = at(7.0f, -7.0f), underFloor = at(0.0f, 0.0f);
    EXPECT_EQ(beyondFloor[0], 200) << "the lower tile drawn beyond the floor";
    EXPECT_EQ(underFloor[0], 255) << "the caster over the floor, the lower tile hidden";
}

TEST_F(ShadowPass, PlaneFacingTheSourceShowsNoShadow)
{
    // Same floor, normal turned up towards the projection point: every projected w < 0.
    ShadowPlane facing({0, -4.95f, 0}, {0, 1, 0});
    manager.addShadowPlane(&facing);
    manager.drawScene();
    manager.drawPlanarShadows(false);
    EXPECT_EQ(at(-4.8f, -4.5f)[0], grey);
    EXPECT_EQ(at(-4.0f, -4.5f)[0], grey);
    EXPECT_EQ(at(-5.3f, -4.5f)[2], blue);
}

TEST_F(ShadowPass, NoPlanesOnlyTogglesLighting)
{
    glDisable(GL_LIGHTING);
    manager.drawPlanarShadows(false);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(at(-4.8f, -4.5f)[2], blue) << "nothing drawn";
}

}  // namespace
