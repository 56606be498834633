#include "lab/scene/BobHandle.h"
#include "lab/scene/LabBobs.h"
#include "lab/model/LabModel.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The bobs seen through an orthographic view of x and y from -20 to 20 in a 400-pixel viewport:
// window pixel (wx, wy from the top) shows the swing plane's point (-20 + wx / 10, 20 - wy / 10).
void lookStraightAtTheSwing(LabBobs& bobs)
{
    std::fill(std::begin(bobs.modelview), std::end(bobs.modelview), 0.0);
    std::fill(std::begin(bobs.projection), std::end(bobs.projection), 0.0);
    for (int i = 0; i < 4; ++i)
        bobs.modelview[5 * i] = 1.0;
    bobs.projection[0] = bobs.projection[5] = 1.0 / 20.0;
    bobs.projection[10] = -1.0 / 10.0;
    bobs.projection[15] = 1.0;
    const int viewport[4] = {0, 0, 400, 400};
    std::copy(viewport, viewport + 4, bobs.viewport);
}

class BobHandleGl : public EngineStateTest {
protected:
    BobHandleGl() { useEngineSingletons(); }
    void SetUp() override { gltest::resetState(); }
};

TEST_F(BobHandleGl, TakesPressesOnItsBobOnlyAndDragsTheStartAngle)
{
    LabModel lab;
    LabBobs bobs(lab);
    lookStraightAtTheSwing(bobs);
    const int first = 0;  // the first method, shown at start
    ASSERT_TRUE(bobs.shown(first));
    bobs.onScreen.resize(static_cast<size_t>(bobs.bobCount()));
    bobs.onScreen[first] = LabBobs::OnScreen{200.0f, 170.0f, 10.0f};
    BobHandle handle(bobs, lab, first);

    struct Case {
        int x, y;
        bool taken;
    };
    const Case cases[] = {{200, 170, true}, {211, 170, true}, {200, 182, true}, {209, 179, false}, {213, 170, false}};
    for (const Case& c : cases)
        EXPECT_EQ(handle.takes(c.x, c.y), c.taken) << c.x << "," << c.y;

    const double before = lab.startAngleDegrees();
    handle.press(200, 170);
    EXPECT_TRUE(handle.dragged());
    // the pivot is at (0, 9): the point (6, 9), level with it on the right, is 90 degrees from
    // the upward vertical
    handle.drag(260, 110);
    EXPECT_NEAR(lab.startAngleDegrees(), 90.0, 1e-6);
    EXPECT_NE(lab.startAngleDegrees(), before);
    handle.release();
    EXPECT_FALSE(handle.dragged());
    handle.drag(200, 300);  // released: no longer follows
    EXPECT_NEAR(lab.startAngleDegrees(), 90.0, 1e-6);

    bobs.onScreen[first] = LabBobs::OnScreen{};  // not drawn in the last frame
    EXPECT_FALSE(handle.takes(200, 170));
}

}  // namespace
