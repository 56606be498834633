#include "lab/gl/DotBatch.h"
#include "tests/support/GlTestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct Dot {
    float x, y;
    float rgba[4];
};

std::vector<unsigned char> backBuffer(int side)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(side) * side * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A panel-like place to draw in: y down from the window's top, moved by (20, 10), a striped
// background under the dots, the scissor box and two clip planes cutting the dots' band.
void setUpScene(int side)
{
    gltest::resetState();
    gltest::pixelsFromTop(side);
    for (int stripe = 0; stripe < side; stripe += 20) {
        glColor3f(0.1f + 0.002f * static_cast<float>(stripe), 0.5f, 0.9f - 0.002f * static_cast<float>(stripe));
        glBegin(GL_QUADS);
            glVertex2i(stripe, 0);
            glVertex2i(stripe + 20, 0);
            glVertex2i(stripe + 20, side);
            glVertex2i(stripe, side);
        glEnd();
    }
    glTranslatef(20.0f, 10.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // the planes let through y from 15 to 300 in the translated frame
    const GLdouble top[4] = {0, 1, 0, -15.0}, bottom[4] = {0, -1, 0, 300.0};
    glClipPlane(GL_CLIP_PLANE4, top);
    glClipPlane(GL_CLIP_PLANE5, bottom);
    glEnable(GL_CLIP_PLANE4);
    glEnable(GL_CLIP_PLANE5);
    glScissor(5, 5, side - 40, side - 10);
    glEnable(GL_SCISSOR_TEST);
}

// The same dots as GL draws them and through the batch: the same pixels change, to colours that
// agree within the two steps of rounding that blending a pile of dots at once instead of one by
// one may cost; and the batch leaves the state it found. Points of size 3, as the cloud's, or
// larger, as the Poincaré section's.
void compareWithGl(bool smooth, int size = 3)
{
    const int side = gltest::requestedWindowSize();
    ASSERT_GE(side, 400);
    std::vector<Dot> dots;
    const float colours[3][4] = {{0.9f, 0.35f, 0.0f, 0.8f}, {0.0f, 0.45f, 0.7f, 0.8f},
                                 {0.95f, 0.9f, 0.25f, 0.5f}};
    // positions on pixel edges and centres and on the rasteriser's subpixel steps beside them
    // (not halfway between two steps: there the last bit of GL's own transform decides)
    const float fractions[] = {0.0f, 0.5f, 0.25f, 0.999f, 1.0f / 256.0f, 255.0f / 256.0f,
                               0.5f + 1.0f / 256.0f, 0.5f - 1.0f / 256.0f, 0.123f};
    int k = 0;
    for (float fx : fractions)
        for (float fy : fractions) {
            dots.push_back({40.0f + 7.0f * static_cast<float>(k % 9) + fx,
                            60.0f + 7.0f * static_cast<float>(k / 9) + fy, {}});
            std::copy(colours[k % 3], colours[k % 3] + 4, dots.back().rgba);
            ++k;
        }
    // piles of overlapping dots in three colours, and dots across the planes and window edges
    std::mt19937 random(7);
    // (the pile as deep for any size: rounding gathers with every dot laid on a pixel)
    const float pile = 40.0f * static_cast<float>(size) / 3.0f;
    std::uniform_real_distribution<float> near(150.0f, 150.0f + pile), anywhere(-30.0f, 430.0f);
    for (int i = 0; i < 600; ++i) {
        const bool piled = i < 400;
        dots.push_back({piled ? near(random) : anywhere(random), piled ? near(random) : anywhere(random), {}});
        std::copy(colours[i % 3], colours[i % 3] + 4, dots.back().rgba);
    }

    setUpScene(side);
    if (smooth)
        glEnable(GL_POINT_SMOOTH);
    const std::vector<unsigned char> background = backBuffer(side);
    glPointSize(static_cast<float>(size));
    glBegin(GL_POINTS);
    for (const Dot& d : dots) {
        glColor4fv(d.rgba);
        glVertex2f(d.x, d.y);
    }
    glEnd();
    glPointSize(1.0f);
    const std::vector<unsigned char> expected = backBuffer(side);

    setUpScene(side);
    if (smooth)
        glEnable(GL_POINT_SMOOTH);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    DotBatch batch;
    batch.begin(-20.0f, 15.0f, 500.0f, 300.0f, size);
    for (const Dot& d : dots)
        batch.add(d.x, d.y, d.rgba);
    batch.end();
    const std::vector<unsigned char> actual = backBuffer(side);

    int changed = 0, far = 0, apart = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        changed += expected[i] != background[i] ? 1 : 0;
        const int d = std::abs(static_cast<int>(expected[i]) - static_cast<int>(actual[i]));
        apart += d > 0 ? 1 : 0;
        if (d > (smooth ? 0 : 2) && ++far <= 5)
            ADD_FAILURE() << "pixel " << i / 3 % side << ", " << i / 3 / side << " channel " << i % 3
                          << ": GL " << int(expected[i]) << ", batch " << int(actual[i]);
    }
    EXPECT_GT(changed, 3000) << "the dots show";
    EXPECT_EQ(far, 0) << apart << " values differ a little";

    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE4));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    if (!smooth) {
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[2], 0.4f);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDisable(GL_CLIP_PLANE4);
    glDisable(GL_CLIP_PLANE5);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POINT_SMOOTH);
}

TEST(DotBatchGl, DrawsPointsOfSizeThreeAsGlDoes)
{
    compareWithGl(false);
}

TEST(DotBatchGl, DrawsLargerPointsAsGlDoes)
{
    compareWithGl(false, 5);
    compareWithGl(false, 7);
}

// With smoothing on the batch hands the points to GL: its round points, exactly.
TEST(DotBatchGl, LeavesSmoothedPointsToGl)
{
    compareWithGl(true);
}

}  // namespace
