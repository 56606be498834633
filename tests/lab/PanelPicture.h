#pragma once
#include "engine/shared/EngineState.h"
#include "lab/model/LabModel.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <GL/gl.h>
#include <algorithm>
#include <initializer_list>
#include <vector>

// What the lab's panel tests share: a square window of `side` pixels that the engine's state
// knows, and its back buffer read back with rows from the top.
namespace paneltest {

constexpr int side = 400;

class PanelGlTest : public EngineStateTest {
protected:
    PanelGlTest() { useEngineSingletons(); }
    void SetUp() override
    {
        gltest::resetState();
        windowWidth = side;
        windowHeight = side;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

struct Picture {
    std::vector<unsigned char> rgba = std::vector<unsigned char>(side * side * 4);
    Picture() { glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()); }
    const unsigned char* at(int x, int yFromTop) const
    {
        return &rgba[static_cast<size_t>(((side - 1 - yFromTop) * side + x) * 4)];
    }
    // Pixels in the rectangle [x0, x1) x [y0, y1) that `test` accepts.
    template <typename Test>
    int count(int x0, int y0, int x1, int y1, Test test) const
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, side); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, side); ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

// Any light at all on the window cleared to black.
inline bool lit(const unsigned char* p) { return p[0] + p[1] + p[2] > 0; }

// Every method hidden but those given.
inline void showOnly(LabModel& lab, std::initializer_list<Method> methods)
{
    for (Method m : lab.shownMethods())
        lab.setShown(m, false);
    for (Method m : methods)
        lab.setShown(m, true);
}

}  // namespace paneltest
