#include "tests/support/E2e.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::Image;

// Counts the pixels of a window rectangle that satisfy `test`.
int count(const Image& image, int x0, int y0, int x1, int y1,
          const std::function<bool(const unsigned char*)>& test)
{
    int n = 0;
    for (int y = y0; y < y1 && y < image.height; ++y)
        for (int x = x0; x < x1 && x < image.width; ++x)
            if (test(image.at(x, y)))
                ++n;
    return n;
}

int differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30)
                ++n;
        }
    return n;
}

bool white(const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }
// The bob and its ghosts: olive, red and green alike with little blue.
bool olive(const unsigned char* p) { return p[0] > 90 && p[1] > 90 && p[0] - p[2] > 60 && p[1] - p[2] > 60 && std::abs(p[0] - p[1]) < 40; }
// The panel's frame in its normal colour (0, 0, 0.9).
bool frameBlue(const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] > 200; }
bool frameMagenta(const unsigned char* p) { return p[0] > 200 && p[1] < 40 && p[2] > 200; }
bool strongRed(const unsigned char* p) { return p[0] > 200 && p[1] < 100 && p[2] < 100; }
bool strongBlue(const unsigned char* p) { return p[0] < 100 && p[1] < 100 && p[2] > 200; }
bool strongYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] < 100; }
// The velocity arrow: dark green, half transparent.
bool reddish(const unsigned char* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }
bool arrowGreen(const unsigned char* p) { return p[1] > p[0] + 25 && p[1] > p[2] + 25; }

// One running demo, answered No, for a group of checks on its window.
class Demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo.answer("n")) << "no question box; output so far:\n" << demo.output();
        ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
        ASSERT_FALSE(demo.window().empty());
        std::this_thread::sleep_for(1500ms);  // past the first frame-rate window
    }
    void TearDown() override
    {
        demo.key("q");
        EXPECT_EQ(demo.wait(), 0);
        EXPECT_NE(demo.output().find("exiting\n"), std::string::npos);
    }

    // Drags the graph panel by its title strip down to y = 450, clear of the pendulum and most of
    // the room.
    void movePanelDown()
    {
        drag(200, 57, 200, 457);
        std::this_thread::sleep_for(200ms);
    }

    // The most bob-coloured pixels seen in `pictures` pictures 120 ms apart (eight: about a
    // second), above the moved panel.
    int mostBobPixels(int pictures = 8)
    {
        int most = 0;
        for (int i = 0; i < pictures; ++i) {
            most = std::max(most, count(demo.screenshot(), 0, 0, 600, 440, olive));
            std::this_thread::sleep_for(120ms);
        }
        return most;
    }

    // A left-button drag from (x0, y0) to (x1, y1) through the point halfway; the button stays
    // down when `release` is false.
    void drag(int x0, int y0, int x1, int y1, bool release = true)
    {
        demo.moveTo(x0, y0);
        demo.mouseDown();
        demo.moveTo((x0 + x1) / 2, (y0 + y1) / 2);
        demo.moveTo(x1, y1);
        if (release)
            demo.mouseUp();
    }

    // A screenshot taken after the key and a few frames.
    Image after(const std::string& key)
    {
        demo.key(key);
        std::this_thread::sleep_for(300ms);
        return demo.screenshot();
    }

    e2e::Demo demo;
};

TEST_F(Demo, FirstPictureHasTheRoomThePanelAndTheText)
{
    const Image a = demo.screenshot();
    ASSERT_EQ(a.width, 600);
    ASSERT_EQ(a.height, 600);

    // the graph panel's blue frame at (49, 49) - (350, 366)
    // lines on whole pixel coordinates may land on either neighbouring column or row
    EXPECT_GT(count(a, 48, 100, 50, 360, frameBlue), 200) << "left frame edge";
    EXPECT_GT(count(a, 100, 48, 340, 50, frameBlue), 200) << "top frame edge";
    EXPECT_GT(count(a, 100, 365, 340, 367, frameBlue), 200) << "bottom frame edge";
    EXPECT_EQ(count(a, 30, 100, 45, 360, frameBlue), 0) << "nothing blue just left of it";

    // the graph has data: all three series drawn inside the panel
    EXPECT_GT(count(a, 50, 65, 350, 366, strongBlue), 200) << "potential energy";
    EXPECT_GT(count(a, 50, 65, 350, 366, strongRed), 200) << "kinetic energy";
    EXPECT_GT(count(a, 50, 50, 350, 366, strongYellow), 100) << "total energy";

    // the frame-rate line and five help lines in white at the top left
    EXPECT_GT(count(a, 0, 0, 120, 12, white), 30) << "FPS line";
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        const int baseline = 25 + 15 * line;
        EXPECT_GT(count(a, 0, baseline - 10, 45, baseline + 2, white), 15);
    }

    // the bob swings: it sits elsewhere a little later
    std::this_thread::sleep_for(400ms);
    const Image b = demo.screenshot();
    EXPECT_GT(count(a, 0, 0, 600, 600, olive), 50) << "the bob is visible";
    EXPECT_GT(differing(a, b, 100, 100, 500, 300), 100) << "the pendulum moved";
}

TEST_F(Demo, KeysChangeThePictureAsTheyShould)
{
    movePanelDown();
    const Image base = demo.screenshot();
    const int axisRed = count(base, 297, 320, 303, 440, reddish);
    EXPECT_GT(axisRed, 60) << "the Y axis runs down the middle";
    const Image noAxes = after("o");
    EXPECT_LT(count(noAxes, 297, 320, 303, 440, reddish), axisRed / 10) << "o hides the axes";
    after("o");

    // The arrow's length follows the speed: near a turning point it is a few pixels long, so the
    // longest of a few pictures over a second counts.
    after("v");
    int arrowMost = 0;
    for (int i = 0; i < 8; ++i) {
        arrowMost = std::max(arrowMost, count(demo.screenshot(), 100, 80, 500, 440, arrowGreen));
        std::this_thread::sleep_for(120ms);
    }
    EXPECT_GT(arrowMost, 20) << "v shows the velocity arrow";
    EXPECT_LT(count(base, 100, 80, 500, 440, arrowGreen), 5);
    after("v");

    const int sharp = mostBobPixels();
    EXPECT_GT(sharp, 100) << "the bob is visible";
    demo.key("m");
    std::this_thread::sleep_for(600ms);  // five trail samples, three ticks apart
    // The ghosts spread out only where the bob is fast: the pictures cover half a swing or more,
    // so that one of them catches it through the bottom however slowly the frames come.
    EXPECT_GT(mostBobPixels(24), sharp * 3 / 2) << "m adds ghosts of the bob behind it";
    after("m");

    // the stand's dark base lies across the floor in front of the back wall
    const auto stand = [](const Image& i) {
        return count(i, 120, 370, 480, 415, [](const unsigned char* p) {
            return p[0] < 90 && p[1] < 90 && p[2] < 90;
        });
    };
    const int withPlatform = stand(base);
    EXPECT_GT(withPlatform, 2000);
    const Image hidden = after("p");
    EXPECT_LT(stand(hidden), withPlatform / 4) << "p hides the platform";
    const Image shown = after("p");
    EXPECT_GT(stand(shown), withPlatform * 3 / 4) << "p shows it again";
    const Image ignored = after("P");
    EXPECT_GT(stand(ignored), withPlatform * 3 / 4) << "upper-case P does nothing";
}

TEST_F(Demo, ViewsAndCameraKeysMoveTheView)
{
    // the floor at the bottom right only changes when the view does
    const Image base = demo.screenshot();
    const Image top = after("1");
    EXPECT_GT(differing(base, top, 400, 450, 600, 600), 10000) << "1: the top view";
    const Image orbit = after("0");
    EXPECT_LT(differing(base, orbit, 400, 450, 600, 600), 500) << "0: back to the orbit view";

    // a left drag on empty space turns the scene
    drag(500, 560, 560, 560);
    std::this_thread::sleep_for(300ms);
    const Image turned = demo.screenshot();
    EXPECT_GT(differing(orbit, turned, 400, 450, 600, 600), 3000) << "mouse drag turns the view";

    struct Case {
        const char* key;
    } cases[] = {{"Up"}, {"Down"}, {"Left"}, {"Right"}, {"2"}, {"3"}, {"w"}};
    Image before = turned;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Image moved = after(c.key);
        EXPECT_GT(differing(before, moved, 400, 450, 600, 600), 300);
        before = moved;
    }
}

TEST_F(Demo, StencilKeyKeepsTheRoomAsItWas)
{
    // The shadows fall mostly where the demo's own view hardly shows them; what s must not do is
    // disturb the rest of the room (the stencil pass draws the receivers twice).
    movePanelDown();
    const Image plain = demo.screenshot();
    const Image stencil = after("s");
    EXPECT_LT(differing(plain, stencil, 300, 330, 600, 440), 300) << "floor and stand on the right";
    EXPECT_LT(differing(plain, stencil, 470, 120, 600, 330), 300) << "right wall";
    const Image plainAgain = after("s");
    EXPECT_LT(differing(plain, plainAgain, 300, 330, 600, 440), 300);
}

TEST_F(Demo, IntegratorKeysRestartTheSwing)
{
    // At the start the bob hangs at 3/4 of a turn from the top, to the right: about (383, 207)
    // in the 600 x 600 window. It starts at rest, so it is still close to there right after a key.
    // On a busy machine the key may be handled late and a frame may take long, so the pictures of
    // the first moments after it are looked at, not one picture at a fixed delay.
    for (const char* key : {"z", "x", "c"}) {
        SCOPED_TRACE(key);
        std::this_thread::sleep_for(700ms);
        demo.key(key);
        int most = 0;
        for (int i = 0; i < 12 && most <= 100; ++i) {
            std::this_thread::sleep_for(50ms);
            most = std::max(most, count(demo.screenshot(), 370, 195, 396, 220, olive));
        }
        EXPECT_GT(most, 100);
    }
}

TEST_F(Demo, DraggingThePanelMovesAndWidensIt)
{
    // move: grab the title strip and drag by (100, 100)
    drag(200, 57, 300, 157, false);
    std::this_thread::sleep_for(200ms);
    const Image dragging = demo.screenshot();
    EXPECT_GT(count(dragging, 148, 200, 150, 450, frameMagenta), 200) << "dragged: magenta frame";
    demo.mouseUp();
    std::this_thread::sleep_for(300ms);
    const Image moved = demo.screenshot();
    EXPECT_GT(count(moved, 148, 200, 150, 450, frameBlue), 200) << "frame at its new left edge";
    EXPECT_EQ(count(moved, 48, 100, 50, 360, frameBlue), 0) << "nothing left at the old place";

    // widen: grab the right edge (x + width = 449) and drag it 100 pixels to the right
    drag(449, 300, 549, 300);
    std::this_thread::sleep_for(300ms);
    const Image wide = demo.screenshot();
    EXPECT_GT(count(wide, 200, 148, 540, 150, frameBlue), 300) << "top edge reaches further";
    EXPECT_GT(count(wide, 480, 165, 548, 465, strongRed) + count(wide, 480, 165, 548, 465, strongBlue), 20)
        << "the graph is drawn across the new width";
}

TEST_F(Demo, GameModeKeyGoesFullScreenAndBack)
{
    // This server cannot switch modes, so g falls back to a full-screen window, as start-up does.
    ASSERT_EQ(e2e::windowSize(demo.window()), "600x600");
    demo.key("g");
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(e2e::windowSize(demo.window()), e2e::screenSize());
    EXPECT_NE(demo.output().find("not available"), std::string::npos);
    demo.key("g");
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(e2e::windowSize(demo.window()), "600x600");
}

TEST(DemoFullScreen, YesFallsBackToAFullScreenWindowUnderXvfb)
{
    e2e::Demo demo;
    ASSERT_TRUE(demo.answer("y")) << "no question box; output so far:\n" << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    EXPECT_NE(demo.output().find("not available"), std::string::npos) << demo.output();
    const std::string id = demo.window();
    ASSERT_FALSE(id.empty());
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(e2e::windowSize(id), e2e::screenSize());
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);
}

}  // namespace
