// The stability panel drawn in its frame: the regions and stretches in the methods' colours, the
// points of z = h lambda, and the methods outside their regions named in red, all inside the panel.
// (The window is the one LabViewsGlTest.cpp asks for: 400 x 400.)
#include "engine/shared/EngineState.h"
#include "lab/model/LabModel.h"
#include "lab/panels/LabPanel.h"
#include "lab/panels/StabilityPanel.h"
#include "tests/lab/PanelPicture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using paneltest::Picture;
using paneltest::side;
using paneltest::lit;
using paneltest::showOnly;

class StabilityPanelGl : public paneltest::PanelGlTest {};

// The panel's red for the methods outside their regions, which no method's colour comes near.
bool outsideRed(const unsigned char* p) { return p[0] > 140 && p[1] < 50 && p[2] < 50; }
// A method's colour, blended at most a little with the panel's white or a faint fill.
std::function<bool(const unsigned char*)> near(unsigned rgb)
{
    return [rgb](const unsigned char* p) {
        const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                             static_cast<int>(rgb & 0xFF)};
        return std::abs(p[0] - want[0]) < 40 && std::abs(p[1] - want[1]) < 40 && std::abs(p[2] - want[2]) < 40;
    };
}

constexpr int x = 20, y = 20, width = 360, height = 340;

Picture draw(StabilityPanel& content)
{
    gltest::resetState();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    LabPanel panel(&content, [](int, int) { return panellayout::Place{{x, y, width, titleStripHeight + height}}; }, side, side);
    panel.draw();
    return Picture();
}

// Whatever it shows, the panel stays in its frame (the window was cleared to black); RK4's
// outline and Verlet's stretch are drawn in their colours; the red names those outside now: none at
// h = 0.02 s, Verlet at h = 2.56 s from the start (|z| = 2.75 past its 2, within RK4's 2.83), and
// with every method shown explicit Euler and the midpoint method at any h.
TEST_F(StabilityPanelGl, RegionsStretchesAndTheMethodsOutsideInsideTheFrame)
{
    struct Case {
        const char* name;
        bool everyMethod;
        double h;
        bool someOutside;
    };
    const Case cases[] = {
        {"RK4 and Verlet at h = 0.02 s", false, 0.02, false},
        {"RK4 and Verlet at h = 2.56 s", false, 2.56, true},
        {"every method at h = 0.02 s", true, 0.02, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabModel lab;
        if (c.everyMethod) {
            for (const MethodInfo& m : allMethods())
                lab.setShown(m.method, true);
        } else {
            showOnly(lab, {Method::RungeKutta4, Method::Verlet});
        }
        ASSERT_TRUE(lab.set(SettingId::stepSize, c.h));
        StabilityPanel content(lab);
        const Picture picture = draw(content);

        // the frame runs one pixel around the strip and the body
        const int left = x - 2, top = y - 2, right = x + width + 2, bottom = y + height + titleStripHeight + 3;
        EXPECT_EQ(picture.count(0, 0, side, top, lit), 0) << "above the panel";
        EXPECT_EQ(picture.count(0, bottom, side, side, lit), 0) << "below the panel";
        EXPECT_EQ(picture.count(0, 0, left, side, lit), 0) << "left of the panel";
        EXPECT_EQ(picture.count(right, 0, side, side, lit), 0) << "right of the panel";

        EXPECT_GT(picture.count(x, y, x + width, y + height, near(methodInfo(Method::RungeKutta4).colour)), 100)
            << "RK4's outline";
        EXPECT_GT(picture.count(x, y, x + width, y + height, near(methodInfo(Method::Verlet).colour)), 40)
            << "Verlet's stretch";
        const int red = picture.count(x, y, x + width, y + height, outsideRed);
        if (c.someOutside) {
            // the smoothed glyphs' edges blend into the white, so only their cores count: a name
            // or two of them, where a panel without one has none at all
            EXPECT_GT(red, 10) << "named in red";
        } else {
            EXPECT_EQ(red, 0);
        }
        EXPECT_EQ(content.regions().all().size(), lab.shownMethods().size());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The points follow the swing: a quarter period later the picture differs, but only in a few small
// places (the points and the numbers below), the regions staying as they were.
TEST_F(StabilityPanelGl, ThePointsMoveWithTheSwingAndTheRegionsStay)
{
    LabModel lab;
    showOnly(lab, {Method::RungeKutta4});
    ASSERT_TRUE(lab.set(SettingId::stepSize, 0.32));
    StabilityPanel content(lab);
    const Picture before = draw(content);
    lab.setPaused(true);
    for (int i = 0; i < 4; ++i)  // 1.28 s, a quarter of the 5.1 s period
        lab.stepOnce();
    const Picture after = draw(content);
    int differing = 0;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            differing += std::equal(before.at(column, row), before.at(column, row) + 3, after.at(column, row)) ? 0 : 1;
    EXPECT_GT(differing, 20) << "the point moved";
    EXPECT_LT(differing, 600) << "nothing else but the points (the regions would be thousands of pixels)";
}

}  // namespace
