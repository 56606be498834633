/*
 * Drives updateFrameRate through the shared engine state: lastFrameTime and fpsWindowStart bound a
 * window, frameCount is averaged over it, and fpsText and fpsValue receive the result.
 */
#include "engine/Callbacks.h"
#include "engine/shared/EngineState.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

namespace {

class FrameRate : public EngineStateTest {};

TEST_F(FrameRate, WindowClosesOnlyAfterMoreThanOneSecond)
{
    fpsWindowStart = 500;
    lastFrameTime = 1500;  // exactly 1000 ms
    frameCount = 40;
    updateFrameRate();
    EXPECT_EQ(fpsText.str(), "");
    EXPECT_EQ(frameCount, 40);
    EXPECT_EQ(fpsWindowStart, 500);

    // One millisecond more closes the window: 40 frames over 1001 ms gives 39.96, and the count
    // and start reset to this time.
    lastFrameTime = 1501;
    updateFrameRate();
    EXPECT_EQ(frameCount, 0);
    EXPECT_EQ(fpsWindowStart, 1501);
    EXPECT_EQ(fpsText.str(), "FPS: 39.96");
}

TEST_F(FrameRate, AverageOverTheWholeWindowWithTwoDecimals)
{
    // With the window starting at 0, 30 frames over 1200 ms gives 25.
    lastFrameTime = 1200;
    frameCount = 30;
    updateFrameRate();
    EXPECT_DOUBLE_EQ(fpsValue, 25.0);
    EXPECT_EQ(fpsText.str(), "FPS: 25.00");

    // the next window replaces the text rather than appending to it
    lastFrameTime = 2400;
    // The window now starts at 1200, so 61 frames over 1200 ms gives 50.83.
    frameCount = 61;
    updateFrameRate();
    EXPECT_EQ(fpsText.str(), "FPS: 50.83");
}

}  // namespace
