#include "objects/WindowBox.h"

#include <gtest/gtest.h>

namespace {

const WindowBox viewport{10, 20, 400, 300};  // x 10..410, y 20..320

WindowBounds around(double left, double bottom, double right, double top)
{
    WindowBounds b;
    b.add(left, bottom);
    b.add(right, top);
    return b;
}

// The box widens the bounds to whole pixels and the margin, and keeps inside the viewport; where
// nothing of it is in view it has no pixels, and its corner still lies in the viewport (a scissor
// box GL takes as it is, and an int for any bounds, however far off).
TEST(WindowBox, WidensToWholePixelsAndKeepsToTheViewport)
{
    struct Case {
        const char* name;
        WindowBounds bounds;
        WindowBox expected;
    };
    const Case cases[] = {
        {"inside", around(100.2, 50.7, 200.5, 90.1), {98, 48, 105, 45}},
        {"over the left and top edges", around(-30.0, 250.0, 40.0, 400.0), {10, 248, 32, 72}},
        {"wholly to the right", around(500.0, 50.0, 600.0, 60.0), {410, 48, 0, 14}},
        {"wholly below", around(100.0, -80.0, 120.0, -40.0), {98, 20, 24, 0}},
        {"far off, as from just in front of the eye", around(1e12, -1e15, 1e14, 1e13),
         {410, 20, 0, 300}},
        {"nothing added", WindowBounds{}, {410, 320, 0, 0}},
    };
    for (const Case& c : cases) {
        const WindowBox b = windowBoxAround(c.bounds, 2.0, viewport);
        EXPECT_EQ(b.x, c.expected.x) << c.name;
        EXPECT_EQ(b.y, c.expected.y) << c.name;
        EXPECT_EQ(b.width, c.expected.width) << c.name;
        EXPECT_EQ(b.height, c.expected.height) << c.name;
    }
}

}  // namespace
