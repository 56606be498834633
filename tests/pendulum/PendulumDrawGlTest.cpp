#include "pendulum/Pendulum.h"

#include "engine/shared/EngineState.h"
#include "overlay/HelpOverlay.h"
#include "scene/SceneManager.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>

// Room for the whole swing at 20 pixels a unit.
int gltest::requestedWindowSize()
{
    return 400;
}

namespace {

// Looks at the swing plane face on: window x = (X + 10) * 20, window y (from the bottom) = Y * 20,
// so the pivot (0, 9) is at pixel (200, 180). Lighting is off, so colours come out flat.
class PendulumDraw : public EngineStateTest {
protected:
    void SetUp() override
    {
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-10, 10, 0, 20, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // the engine's blend function
    }

    // The pixel at scene point (X, Y) in the swing plane.
    static gltest::Rgba at(double X, double Y)
    {
        return gltest::pixel(static_cast<int>(std::floor((X + 10) * 20)),
                             static_cast<int>(std::floor(Y * 20)));
    }
    // The largest value of one channel over the 3 x 3 pixels around (X, Y): one-pixel lines land
    // on either side of the exact point.
    static int strongest(double X, double Y, int channel)
    {
        const int cx = static_cast<int>(std::floor((X + 10) * 20));
        const int cy = static_cast<int>(std::floor(Y * 20));
        int best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                best = std::max(best, static_cast<int>(gltest::pixel(cx + dx, cy + dy)[channel]));
        return best;
    }
    // The smallest value of one channel over the 3 x 3 pixels around (X, Y).
    static int weakest(double X, double Y, int channel)
    {
        const int cx = static_cast<int>(std::floor((X + 10) * 20));
        const int cy = static_cast<int>(std::floor(Y * 20));
        int least = 255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                least = std::min(least, static_cast<int>(gltest::pixel(cx + dx, cy + dy)[channel]));
        return least;
    }
    static void place(Pendulum& p, double angle)
    {
        p.position = Vector3{static_cast<float>(6 * std::sin(angle)),
                             static_cast<float>(6 * std::cos(angle)), 0.0f};
    }

    // The pendulum registers its panel and help lines with the engine's manager and overlay.
    bool ready = (useEngineSingletons(), true);
    Pendulum pendulum;
};

constexpr double pivotY = 9.0;

TEST_F(PendulumDraw, BobAndRod)
{
    pendulum.position = Vector3{4.242640f, -4.242640f, 0.0f};
    pendulum.draw();

    // the bob in (0.5, 0.5, 0), opaque; probed beside the rod, which ends at its centre
    const gltest::Rgba bob = at(4.2426 + 0.2, pivotY - 4.2426 + 0.2);
    EXPECT_NEAR(bob[0], 128, 1);
    EXPECT_NEAR(bob[1], 128, 1);
    EXPECT_EQ(bob[2], 0);
    // radius 0.5: in at 0.45 from the centre, out at 0.55
    EXPECT_EQ(at(4.2426 + 0.45, pivotY - 4.2426)[0], bob[0]);
    EXPECT_EQ(at(4.2426 + 0.55, pivotY - 4.2426)[0], 0);
    // the rod in blue at half strength, from the pivot to the bob
    for (double t : {0.1, 0.5, 0.8}) {
        SCOPED_TRACE(t);
        EXPECT_GT(strongest(4.2426 * t, pivotY - 4.2426 * t, 2), 60);
        EXPECT_EQ(strongest(4.2426 * t, pivotY - 4.2426 * t, 0), 0);
    }
    EXPECT_EQ(strongest(-2.0, pivotY - 2.0, 2), 0) << "nothing on the mirrored side";

    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending stays on";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(PendulumDraw, VelocityArrowAlongTheMotionBelowThePivotAndAgainstItAbove)
{
    struct Case {
        const char* name;
        double angle;  // from the upward vertical
        double omega;
    } cases[] = {
        {"right of the pivot, below, omega > 0", 2.356194490192345, 2.0},
        {"right of the pivot, below, omega < 0", 2.356194490192345, -2.0},
        {"left of the pivot, below, omega > 0", -2.356194490192345, 2.0},
        {"left of the pivot, below, omega < 0", -2.356194490192345, -2.0},
        {"straight below, omega > 0: along -X", M_PI, 2.0},
        {"straight below, omega < 0: along +X", M_PI, -2.0},
        {"above the pivot's height, omega > 0", 0.785398163397448, 2.0},
        {"above the pivot's height, omega < 0", -0.785398163397448, -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::resetState();
        SetUp();
        place(pendulum, c.angle);
        pendulum.angularVelocity = c.omega;
        pendulum.showVector = 1;
        pendulum.draw();

        const double x = pendulum.position.x, y = pendulum.position.y;
        // The bob moves along omega * (y, -x) / L. Above the pivot's height the arrow takes the
        // other perpendicular.
        double ux = c.omega * y / 6, uy = -c.omega * x / 6;
        if (y > 0) {
            ux = -ux;
            uy = -uy;
        }
        const double speed = std::hypot(ux, uy);
        ux /= speed;
        uy /= speed;
        const double length = 1.5 * std::fabs(c.omega);
        const double bx = x, by = y + pivotY;

        // the arrow in (0, 0.4, 0) at half strength, over black: green about 51
        EXPECT_GT(strongest(bx + ux * 1.0, by + uy * 1.0, 1), 25) << "shaft";
        EXPECT_GT(strongest(bx + ux * (length - 0.3), by + uy * (length - 0.3), 1), 25)
            << "shaft near the tip";
        EXPECT_GT(strongest(bx + ux * (length + 0.2), by + uy * (length + 0.2), 1), 25)
            << "head beyond the tip";
        EXPECT_EQ(strongest(bx + ux * (length + 0.6), by + uy * (length + 0.6), 1), 0)
            << "nothing past the head";
        EXPECT_EQ(strongest(bx - ux * 1.0, by - uy * 1.0, 1), 0) << "nothing backwards";
    }
}

// What the accumulation buffer makes of the bob colour kept for `fifths` of the five
// accumulations. The GL decides the arithmetic: Mesa's software accumulation on an sRGB-capable
// visual adds in linear light, so one fifth of 128 comes back as 59 rather than 26.
int accumulatedBobColour(int fifths)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    glDisable(GL_BLEND);
    glColor3f(0.5f, 0.5f, 0.0f);
    glRectf(-1, 1, 1, 3);
    for (int k = 0; k < 5; ++k) {
        if (k == fifths)
            glClear(GL_COLOR_BUFFER_BIT);
        glAccum(GL_ACCUM, 0.2f);
    }
    glAccum(GL_RETURN, 1.0f);
    const int value = gltest::pixel(200, 40)[0];
    glClear(GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    return value;
}

TEST_F(PendulumDraw, MotionBlurShowsFiveFadingGhosts)
{
    GLint accumBits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
    ASSERT_GT(accumBits, 0) << "the test window has no accumulation buffer";
    int expected[6];
    for (int fifths = 1; fifths <= 5; ++fifths)
        expected[fifths] = accumulatedBobColour(fifths);

    // trail samples 0.3 rad apart, oldest first; the bob itself 0.4 rad past the newest
    for (int j = 0; j < 5; ++j) {
        const double a = 1.7 + 0.3 * j;
        pendulum.trailX[j] = static_cast<float>(6 * std::sin(a));
        pendulum.trailY[j] = static_cast<float>(6 * std::cos(a));
    }
    pendulum.trailCount = 5;
    pendulum.motionBlur = 1;
    place(pendulum, 1.7 + 0.3 * 4 + 0.4);
    pendulum.draw();

    // Ghost j (0 the oldest) is in j + 1 of the five accumulations.
    int previous = 0;
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        // beside the trail rod that runs into the ghost's centre
        const double a = 1.7 + 0.3 * j;
        const gltest::Rgba ghost = at(pendulum.trailX[j] + 0.2 * std::cos(a),
                                      pendulum.trailY[j] + pivotY - 0.2 * std::sin(a));
        // the same accumulations, give or take a step of rounding
        EXPECT_NEAR(ghost[0], expected[j + 1], 2);
        EXPECT_NEAR(ghost[1], expected[j + 1], 2);
        EXPECT_EQ(ghost[2], 0);
        EXPECT_GT(ghost[0], previous + 5) << "each newer ghost is stronger";
        previous = ghost[0];
        // radius 0.4: gone at 0.45 from the centre
        EXPECT_EQ(at(pendulum.trailX[j] + 0.45, pendulum.trailY[j] + pivotY)[0], 0);
    }
    const double a = 1.7 + 0.3 * 4 + 0.4;
    const gltest::Rgba bob = at(pendulum.position.x + 0.25 * std::cos(a),
                                pendulum.position.y + pivotY - 0.25 * std::sin(a));
    EXPECT_NEAR(bob[0], expected[5], 2) << "the pendulum itself keeps its full weight";
    EXPECT_NEAR(bob[0], 128, 2);
}

TEST_F(PendulumDraw, MotionBlurWithAnEmptyTrailLeavesTheImage)
{
    place(pendulum, 2.5);
    pendulum.draw();
    const gltest::Rgba bob = at(pendulum.position.x + 0.2, pendulum.position.y + pivotY + 0.2);
    const int rod = strongest(pendulum.position.x * 0.5, pendulum.position.y * 0.5 + pivotY, 2);

    gltest::resetState();
    SetUp();
    pendulum.onKey('m');  // on, with the trail emptied
    ASSERT_EQ(pendulum.trailCount, 0);
    pendulum.draw();
    const gltest::Rgba blurred = at(pendulum.position.x + 0.2, pendulum.position.y + pivotY + 0.2);
    // five fifths of an 8-bit value come back within a step of it
    EXPECT_NEAR(blurred[0], bob[0], 1);
    EXPECT_NEAR(blurred[1], bob[1], 1);
    EXPECT_NEAR(strongest(pendulum.position.x * 0.5, pendulum.position.y * 0.5 + pivotY, 2),
                rod, 1);
}

TEST_F(PendulumDraw, ShadowPassDrawsOnlyBobAndRodInTheShadowColour)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    place(pendulum, 2.356194490192345);
    pendulum.angularVelocity = 2.0;
    pendulum.showVector = 1;
    pendulum.motionBlur = 1;
    pendulum.trailX[0] = -4.0;
    pendulum.trailY[0] = -4.0;
    pendulum.trailCount = 1;
    glDisable(GL_BLEND);
    glColor4f(0, 0, 0, 0.4f);  // as the shadow pass sets it
    pendulum.drawShadow();

    // Black at 40 % over white, beside the rod, once for each of the sphere's two surfaces (no
    // depth test here): 255 * 0.6 * 0.6.
    const gltest::Rgba bob = at(pendulum.position.x + 0.2, pendulum.position.y + pivotY + 0.2);
    EXPECT_NEAR(bob[0], 92, 1);
    EXPECT_NEAR(bob[1], 92, 1);
    EXPECT_NEAR(bob[2], 92, 1);
    EXPECT_LT(weakest(pendulum.position.x * 0.5, pendulum.position.y * 0.5 + pivotY, 0), 200)
        << "the rod darkens too";
    // the arrow would run down-left from the bob, the ghost sits at (-4, 5)
    const double bx = pendulum.position.x, by = pendulum.position.y + pivotY;
    EXPECT_EQ(at(bx - 0.707, by - 0.707)[0], 255) << "no arrow";
    EXPECT_EQ(at(-4.0, -4.0 + pivotY)[0], 255) << "no ghost";
    EXPECT_EQ(pendulum.inShadowPass, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

}  // namespace
