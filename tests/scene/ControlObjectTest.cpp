/*
 * Tests ControlObject::hitTest through a minimal Panel subclass. The fixture installs a cursor
 * hook that records the last shape set. Each case checks the hit result, the cursor chosen and the
 * drag mode. The expected values show strict bounds, a 3-pixel band beyond each side edge, and a
 * body reaching 15 rows past its height for the title strip. The side bands choose drag mode 2 on
 * the left and 1 on the right.
 */
#include "scene/ControlObject.h"
#include "scene/Cursor.h"

#include <gtest/gtest.h>

namespace {

int lastCursor = -1;
void recordCursor(int shape)
{
    lastCursor = shape;
}

class Panel : public ControlObject {
public:
    Panel(int px, int py, int w, int h) : ControlObject(nullptr)
    {
        x = px;
        y = py;
        width = w;
        height = h;
    }
    void draw() override {}
};

class HitTest : public ::testing::Test {
protected:
    // Restoring the previous hook in TearDown keeps the recording hook from outliving the test.
    void SetUp() override { previous = setCursorHook(recordCursor); }
    void TearDown() override { setCursorHook(previous); }
    CursorHook previous = nullptr;
};

TEST_F(HitTest, BoundsAreStrictAndEdgeBandsChooseTheDragMode)
{
    struct Case {
        const char* name;
        int cx, cy;
        int hit;
        int dragMode;  // only checked on a hit
        int cursor;
    } cases[] = {
        // panel at x = 10, y = 20, 100 wide, body 50 high: rows 20..85 with the title strip
        {"exactly 3 left of x is outside", 7, 40, 0, 0, cursorRightArrow},
        {"2 left of x is the left band", 8, 40, 1, 2, cursorLeftRight},
        {"exactly at y is outside", 50, 20, 0, 0, cursorRightArrow},
        {"one row below y is inside", 50, 21, 1, 0, cursorRightArrow},
        {"title strip, 5 below y", 50, 25, 1, 0, cursorRightArrow},
        {"y + height + 15 is outside", 50, 85, 0, 0, cursorRightArrow},
        {"last body row", 50, 84, 1, 0, cursorRightArrow},
        {"left band at x + 2", 12, 40, 1, 2, cursorLeftRight},
        {"middle moves", 60, 40, 1, 0, cursorRightArrow},
        {"right band at right - 2", 108, 40, 1, 1, cursorLeftRight},
        {"right band beyond the edge", 112, 40, 1, 1, cursorLeftRight},
        {"exactly 3 right of the edge is outside", 113, 40, 0, 0, cursorRightArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(10, 20, 100, 50);
        // Set to -1 before each call so a miss can be seen to leave it untouched.
        panel.dragMode = -1;
        lastCursor = -1;
        EXPECT_EQ(panel.hitTest(c.cx, c.cy), c.hit);
        EXPECT_EQ(lastCursor, c.cursor);
        if (c.hit)
            EXPECT_EQ(panel.dragMode, c.dragMode);
        else
            EXPECT_EQ(panel.dragMode, -1) << "a miss leaves the drag mode alone";
    }
}

TEST_F(HitTest, LeftBandWinsOnANarrowPanel)
{
    // At width 4 the two side bands overlap, and the expected mode 2 shows the left band is tested
    // first.
    Panel panel(10, 20, 4, 50);
    // x + 3 = 13 and right - 3 = 11 overlap at 12
    EXPECT_EQ(panel.hitTest(12, 40), 1);
    EXPECT_EQ(panel.dragMode, 2);
}

}  // namespace
