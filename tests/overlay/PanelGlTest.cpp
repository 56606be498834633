#include "engine/shared/EngineState.h"
#include "overlay/DisplayControl.h"
#include "overlay/Graph2D.h"
#include "scene/SceneManager.h"
#include "scene/SceneObject.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

// The pendulum's panel spans (49, 49) to (350, 366): this binary needs a window that holds it.
int gltest::requestedWindowSize()
{
    return 400;
}

namespace {

constexpr int side = 400;

// A panel content that paints everything far beyond the panel in opaque red.
class Flood : public SceneObject {
public:
    void draw() override {}
    void drawPanel(int, int, int) override
    {
        glColor4f(1, 0, 0, 1);
        glBegin(GL_QUADS);
            glVertex2f(-200, -200);
            glVertex2f(1000, -200);
            glVertex2f(1000, 1000);
            glVertex2f(-200, 1000);
        glEnd();
    }
};

class Panel : public EngineStateTest {
protected:
    // Graphs register their panels when they are built, so before any member of a derived fixture.
    Panel() { useEngineSingletons(); }
    void SetUp() override
    {
        gltest::resetState();
        windowWidth = side;
        windowHeight = side;
        // the engine's blend function; the panel only switches blending on
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    using Rgba = gltest::Rgba;
    static Rgba at(int x, int y) { return gltest::pixelFromTop(x, y); }
    // Channels equal within one step of rounding.
    static bool same(Rgba p, Rgba expected)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - expected[c]) > 1)
                return false;
        return true;
    }
    // A colour seen through the panel body, white at 30 %.
    static Rgba underBody(Rgba colour)
    {
        Rgba seen{};
        for (int c = 0; c < 3; ++c)
            seen[c] = static_cast<unsigned char>(colour[c] * 0.7 + 255 * 0.3);
        return seen;
    }
    // A one-pixel line on a pixel boundary lands on one of the two pixels beside it.
    static bool lineAt(int x0, int y0, int x1, int y1, Rgba colour)
    {
        return same(at(x0, y0), colour) || same(at(x1, y1), colour);
    }
};

constexpr gltest::Rgba black{0, 0, 0, 0};
constexpr gltest::Rgba body{76, 76, 76, 0};  // white at 30 % over black

TEST_F(Panel, PendulumPanelInItsThreeHighlightColours)
{
    struct Case {
        const char* name;
        int highlight;
        gltest::Rgba frame, strip;
    } cases[] = {
        {"normal", 0, {0, 0, 230, 0}, {0, 0, 77, 0}},
        {"hovered", 1, {128, 230, 128, 0}, {0, 77, 0, 0}},
        {"dragged", 2, {230, 0, 230, 0}, {77, 0, 77, 0}},
        {"unknown values draw as normal", 5, {0, 0, 230, 0}, {0, 0, 77, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::resetState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DisplayControl panel(nullptr, 50, 50, 300, 300, 1);
        panel.highlight = c.highlight;
        panel.draw();

        EXPECT_TRUE(lineAt(48, 200, 49, 200, c.frame)) << "left frame at x = 49";
        // The right frame line runs along the body's right boundary and may land on the body's
        // last column, under the translucent white.
        EXPECT_TRUE(lineAt(350, 200, 351, 200, c.frame) || same(at(349, 200), underBody(c.frame)))
            << "right frame at x = 350";
        EXPECT_TRUE(lineAt(200, 48, 200, 49, c.frame)) << "top frame at y = 49";
        EXPECT_TRUE(lineAt(200, 366, 200, 367, c.frame)) << "bottom frame at y = 366";
        EXPECT_TRUE(same(at(200, 51), c.strip)) << "strip, first row";
        EXPECT_TRUE(same(at(200, 64), c.strip)) << "strip, last row";
        EXPECT_TRUE(same(at(200, 66), body)) << "body, first row";
        EXPECT_TRUE(same(at(60, 364), body)) << "body, last row";
        EXPECT_TRUE(same(at(47, 200), black)) << "nothing left of the frame";
        EXPECT_TRUE(same(at(200, 369), black)) << "nothing below the frame";
    }
}

TEST_F(Panel, ContentIsClippedToThePanelAfterANarrowingDrag)
{
    Flood flood;
    DisplayControl panel(&flood, 50, 50, 300, 300, 1);
    // a right-edge drag to x = 150, then a left-edge drag from 50 to 80
    panel.width = 100;
    panel.x = 80;
    panel.width = 70;
    panel.draw();

    const Rgba red{255, 0, 0, 0};
    EXPECT_TRUE(same(at(81, 52), red)) << "inside, top-left corner";
    EXPECT_TRUE(same(at(148, 363), red)) << "inside, bottom-right corner";
    struct Case {
        const char* name;
        int x, y;
    } outside[] = {
        {"right of the new right edge", 152, 200},
        {"where the old panel reached", 300, 200},
        {"left of the new left edge", 77, 200},
        {"above the panel", 100, 46},
        {"below the panel", 100, 369},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(c.x, c.y)[0], 0);
    }
    const Rgba frame{0, 0, 230, 0};
    EXPECT_TRUE(lineAt(78, 200, 79, 200, frame)) << "left frame one pixel outside stays visible";
    EXPECT_TRUE(lineAt(100, 366, 100, 367, frame)) << "bottom frame stays visible";
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE3));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(Panel, LeavesTheMatrixStacksAsItFoundThem)
{
    Graph2D graph(50, 50, 300, 300);
    graph.setCapacity(10, 0.005f);
    GLint projection = 0, modelview = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    graph.control->draw();
    GLint projectionAfter = 0, modelviewAfter = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionAfter);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewAfter);
    EXPECT_EQ(projectionAfter, projection);
    EXPECT_EQ(modelviewAfter, modelview);
}

// A content that is given its rectangles: fills the strip green and the body red, a pixel in.
class Rectangles : public PanelContent {
public:
    void drawContent(const PanelRect& strip, const PanelRect& body) override
    {
        given = {strip, body};
        fill(strip, 0, 1, 0);
        fill(body, 1, 0, 0);
    }
    static void fill(const PanelRect& r, float red, float green, float blue)
    {
        glColor4f(red, green, blue, 1);
        glBegin(GL_QUADS);
            glVertex2f(static_cast<float>(r.left), static_cast<float>(r.top));
            glVertex2f(static_cast<float>(r.right()), static_cast<float>(r.top));
            glVertex2f(static_cast<float>(r.right()), static_cast<float>(r.bottom()));
            glVertex2f(static_cast<float>(r.left), static_cast<float>(r.bottom()));
        glEnd();
    }
    std::pair<PanelRect, PanelRect> given;
};

TEST_F(Panel, AContentDrawsIntoTheStripAndBodyItIsGiven)
{
    Rectangles content;
    DisplayControl panel(&content, 60, 40, 200, 100);
    panel.draw();
    const PanelRect& strip = content.given.first;
    const PanelRect& body = content.given.second;
    EXPECT_EQ(strip.left, 0);
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.width, 200);
    EXPECT_EQ(strip.height, titleStripHeight);
    EXPECT_EQ(body.top, titleStripHeight);
    EXPECT_EQ(body.width, 200);
    EXPECT_EQ(body.height, 100);

    const Rgba red{255, 0, 0, 0}, green{0, 255, 0, 0};
    EXPECT_TRUE(same(at(61, 41), green)) << "the strip's top-left";
    EXPECT_TRUE(same(at(258, 40 + titleStripHeight - 1), green)) << "the strip's bottom-right";
    EXPECT_TRUE(same(at(61, 40 + titleStripHeight), red)) << "the body's top-left";
    EXPECT_TRUE(same(at(258, 40 + titleStripHeight + 99), red)) << "the body's bottom-right";
    EXPECT_FALSE(same(at(100, 40 + titleStripHeight + 102), red)) << "nothing below the body";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The pendulum's graph panel: plot area rows 65 to 365, so a value v with the range [0, top]
// sits at row 365 - v * 300 / top.
class GraphPanel : public Panel {
protected:
    GraphPanel() : graph(50, 50, 300, 300)
    {
        graph.setCapacity(100, 0.005f);
        for (int i = 0; i < 3; ++i)
            graph.enableSeries();
    }
    void feed(int count, double v0, double v1, double v2)
    {
        for (int i = 0; i < count; ++i) {
            graph.addSample(v0, 0);
            graph.addSample(v1, 1);
            graph.addSample(v2, 2);
        }
    }
    // The strongest colour in a few rows around y at column x: the series strips are 4 wide.
    static Rgba strongest(int x, int y, int channel)
    {
        Rgba best{};
        for (int dy = -2; dy <= 2; ++dy) {
            const Rgba p = at(x, y + dy);
            if (p[channel] > best[channel])
                best = p;
        }
        return best;
    }
    Graph2D graph;
};

TEST_F(GraphPanel, ThreeSeriesInBlueRedAndYellow)
{
    graph.addSample(40, 0);  // slides out again, but holds the range at [0, 40]: 7.5 pixels a unit
    feed(100, 10, 20, 30);
    graph.control->draw();
    struct Case {
        const char* name;
        int row;
        int channel;
        bool red, green, blue;
    } cases[] = {
        {"series 0 blue at 10", 290, 2, false, false, true},
        {"series 1 red at 20", 215, 0, true, false, false},
        {"series 2 yellow at 30", 140, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba p = strongest(201, c.row, c.channel);
        // 70 % of full strength over the grey body lands near 200; the absent channels near 55,
        // both far from the body and grid greys of 76 to 170
        EXPECT_EQ(p[0] > 170, c.red) << int(p[0]);
        EXPECT_EQ(p[1] > 170, c.green) << int(p[1]);
        EXPECT_EQ(p[2] > 170, c.blue) << int(p[2]);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_TRUE(p[ch] > 170 || p[ch] < 100) << "channel " << ch << ": " << int(p[ch]);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(GraphPanel, RangeKeepsASpikeThatLeftTheWindow)
{
    graph.addSample(50, 0);
    feed(150, 10, 0, 0);  // the spike slides out after 100 samples
    graph.control->draw();
    auto blue = [](Rgba p) { return p[2] > 170 && p[0] < 100; };
    // with the range still [0, 50] the value 10 lies at 365 - 60
    EXPECT_TRUE(blue(strongest(201, 305, 2)));
    // a range shrunk to [0, 10] would have put it on the top row of the plot area
    for (int row = 64; row <= 70; ++row)
        EXPECT_FALSE(blue(at(201, row))) << row;
}

TEST_F(GraphPanel, ExtremeValuesDrawAndReturn)
{
    // Labels of the largest floats (42 characters) must fit their storage; run under the
    // sanitizers this catches an overrun.
    graph.addSample(-3.0e38, 0);
    graph.addSample(3.0e38, 0);
    graph.control->draw();
    EXPECT_EQ(graph.maxValue, 3.0e38f);

    // A grid scale this large asks for about 1e32 lines below and above the zero line; the draw
    // must still come back.
    Graph2D dense(50, 50, 300, 300);
    dense.setCapacity(100, 1.0e30f);
    dense.enableSeries();
    for (int i = 0; i < 100; ++i)
        dense.addSample(i % 2 ? -5 : 5, 0);
    dense.control->draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GraphPanel, BottomLabelIsDrawnWhereverThePanelStands)
{
    // The lowest value's label sits with its baseline on the plot area's bottom edge, which is
    // also where the panel clips. It must show at every position and height, not only where
    // rounding happens to put its raster position inside.
    graph.addSample(0.5, 0);  // range [0, 1]: the label reads "0.0"
    for (int top = 20; top < 28; ++top) {
        for (int height = 200; height < 204; ++height) {
            SCOPED_TRACE("panel at y " + std::to_string(top) + ", height " + std::to_string(height));
            glClear(GL_COLOR_BUFFER_BIT);
            graph.control->y = top;
            graph.control->height = height;
            graph.control->draw();
            const int bottom = top + 15 + height;  // first row below the plot area
            int ink = 0;
            for (int row = bottom - 14; row < bottom; ++row)
                for (int x = 50; x < 74; ++x)
                    ink += same(at(x, row), black);
            EXPECT_GT(ink, 10);
        }
    }
}

}  // namespace
