#include "engine/shared/EngineState.h"
#include "lab/LabPanel.h"
#include "lab/LabState.h"
#include "lab/PhasePanel.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

int gltest::requestedWindowSize()
{
    return 400;
}

namespace {

constexpr int side = 400;

class PhasePanelGl : public EngineStateTest {
protected:
    PhasePanelGl() { useEngineSingletons(); }
    void SetUp() override
    {
        gltest::resetState();
        windowWidth = side;
        windowHeight = side;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

// Explicit Euler's colour, more red than blue by far: nothing else in the panel is.
bool explicitEulerAt(int x, int y)
{
    const gltest::Rgba p = gltest::pixelFromTop(x, y);
    return p[0] - p[2] > 100;
}

int explicitEulerPixelsInRows(int fromY, int toY, int left, int right)
{
    int n = 0;
    for (int y = fromY; y < toY; ++y)
        for (int x = left; x < right; ++x)
            n += explicitEulerAt(x, y) ? 1 : 0;
    return n;
}

TEST_F(PhasePanelGl, APathThatLeavesThePlotCrossesNeitherTitleNorLabels)
{
    LabState lab;
    for (Method m : lab.shownMethods())
        lab.toggle(m);
    lab.toggle(Method::ExplicitEuler);
    lab.toggleExact();
    // a minute at the default step: explicit Euler has spiralled far out of the exact orbit's frame
    for (int i = 0; i < 3000; ++i)
        lab.step();

    PhasePanel content(lab);
    const int x = 40, y = 30, width = 300, height = 300;
    LabPanel panel(&content, x, y, width, height);
    panel.paint();

    // The plot runs from 45 pixels below the panel's top to 30 above its bottom (the title strip
    // is 15 pixels high); the axis labels and the title sit outside that band.
    const int plotTop = y + 45, plotBottom = y + height + 15 - 30;
    EXPECT_GT(explicitEulerPixelsInRows(plotTop, plotBottom, x, x + width), 0) << "the path is drawn";
    EXPECT_EQ(explicitEulerPixelsInRows(0, plotTop - 1, 0, side), 0) << "above the plot";
    EXPECT_EQ(explicitEulerPixelsInRows(plotBottom + 2, side, 0, side), 0) << "below the plot";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
