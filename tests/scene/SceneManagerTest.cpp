#include "scene/ControlObject.h"
#include "scene/Cursor.h"
#include "scene/OverlayItem.h"
#include "scene/SceneManager.h"
#include "scene/SceneObject.h"
#include "scene/ShadowPlane.h"
#include "tests/support/CaptureStdout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records every call the manager makes, in order, across all counting objects.
std::vector<std::string> calls;

// The caster answer and the receivesShadow value come from the constructor, so one class can play
// a wall (a receiver only) or a figure (a caster only).
class Counting : public SceneObject {
public:
    Counting(std::string name, bool caster, int receiver) : name(std::move(name)), caster(caster)
    {
        receivesShadow = receiver;
    }
    // The suffix shows which pass drew the object: drawShadowCasters yields ".shadow" because
    // inShadowPass is raised while it draws.
    void draw() override { calls.push_back(name + (inShadowPass ? ".shadow" : ".draw")); }
    void update() override { calls.push_back(name + ".update"); }
    // The key is recorded as a number, so 'q' shows up as "key113".
    void onKey(int key) override { calls.push_back(name + ".key" + std::to_string(key)); }
    void onSpecialKey(int key, int x, int y) override
    {
        // All three arguments are joined with commas: (101, 3, 4) becomes "special101,3,4".
        calls.push_back(name + ".special" + std::to_string(key) + "," + std::to_string(x) + "," +
                        std::to_string(y));
    }
    bool castsShadow() override { return caster; }

    std::string name;
    bool caster;
};

// Overrides nothing but draw.
class Plain : public SceneObject {
public:
    void draw() override { calls.push_back("plain.draw"); }
};

// A 100 by 50 panel whose top-left corner is (px, py), so panels at x 10 and 50 overlap from x 50
// to 110.
class Panel : public ControlObject {
public:
    Panel(int px, int py) : ControlObject(nullptr)
    {
        x = px;
        y = py;
        width = 100;
        height = 50;
    }
    void draw() override { calls.push_back("panel.draw"); }
};

// Each hook call is counted as one panel hit-tested; the expectations in
// ControlAtResetsHighlightsAndReturnsTheTopPanelHit rely on this.
int cursorCalls = 0;
void countCursor(int)
{
    ++cursorCalls;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `calls` is global and outlives each test, so it must be emptied before every one.
        calls.clear();
        cursorCalls = 0;
        previous = setCursorHook(countCursor);
    }
    // Restores the hook saved in SetUp, so nothing later sees countCursor.
    void TearDown() override { setCursorHook(previous); }
    CursorHook previous = nullptr;
};

TEST_F(SceneManagerTest, EmptyManagerDoesNothing)
{
    SceneManager manager;
    manager.updateAll();
    manager.drawScene();
    manager.drawShadowReceivers();
    manager.drawShadowCasters();
    manager.forwardKey('a');
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.countShadowCasters(), 0);
    EXPECT_EQ(manager.controlAt(10, 10), nullptr);
    EXPECT_EQ(cursorCalls, 0) << "no hit test runs without panels";
}

TEST_F(SceneManagerTest, PassesWalkObjectsInInsertionOrder)
{
    SceneManager manager;
    Counting wall("wall", false, 1), bob("bob", true, 0);
    manager.addObject(&wall);
    manager.addObject(&bob);
    manager.addObject(&wall);  // added twice: visited twice

    manager.updateAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"wall.update", "bob.update", "wall.update"}));
    calls.clear();
    manager.drawScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"wall.draw", "bob.draw", "wall.draw"}));
    calls.clear();
    manager.drawShadowReceivers();
    // Only wall has a nonzero receivesShadow; it is visited once for each time it was added.
    EXPECT_EQ(calls, (std::vector<std::string>{"wall.draw", "wall.draw"}));
    calls.clear();
    manager.drawShadowCasters();
    EXPECT_EQ(calls, (std::vector<std::string>{"bob.shadow"}));
    // The flag is lowered again once the caster pass ends.
    EXPECT_EQ(bob.inShadowPass, 0);
    calls.clear();
    manager.forwardKey('q');
    manager.forwardSpecialKey(101, 3, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"wall.key113", "bob.key113", "wall.key113",
                                               "wall.special101,3,4", "bob.special101,3,4",
                                               "wall.special101,3,4"}));
    // Only bob casts, so the count is 1 even though three entries were added.
    EXPECT_EQ(manager.countShadowCasters(), 1);
}

TEST_F(SceneManagerTest, PlainObjectIgnoresKeysAndIsNeitherCasterNorReceiver)
{
    SceneManager manager;
    Plain plain;
    manager.addObject(&plain);
    manager.forwardKey('p');
    manager.updateAll();
    manager.drawShadowCasters();
    manager.drawShadowReceivers();
    EXPECT_TRUE(calls.empty());
    // Nothing is recorded above because Plain's inherited update and key handlers record nothing,
    // and it is neither caster nor receiver.
    plain.drawShadow();  // default drawShadow is just draw with the flag raised
    EXPECT_EQ(calls, (std::vector<std::string>{"plain.draw"}));
    EXPECT_EQ(plain.inShadowPass, 0);
}

TEST_F(SceneManagerTest, ControlAtResetsHighlightsAndReturnsTheTopPanelHit)
{
    SceneManager manager;
    Panel first(10, 10), second(50, 10), far(300, 300);
    manager.addControl(&first);
    manager.addControl(&second);
    manager.addControl(&far);
    for (Panel* p : {&first, &second, &far}) {
        // Non-default values make it visible which fields controlAt resets, and on which panels.
        p->highlight = 2;
        p->dragMode = -1;
    }

    // (100, 30) lies over both the first and the second panel; the second, added later, is on top.
    EXPECT_EQ(manager.controlAt(100, 30), &second);
    // Highlights are cleared on every panel, including first, which is never hit-tested, so the
    // reset is separate from the search.
    EXPECT_EQ(first.highlight, 0);
    EXPECT_EQ(second.highlight, 0);
    EXPECT_EQ(far.highlight, 0);
    EXPECT_EQ(second.dragMode, 0);
    EXPECT_EQ(first.dragMode, -1) << "panels below the hit are not tested";
    // The search starts with the last panel added: far misses (1 call), second hits (2), and the
    // search stops there.
    EXPECT_EQ(cursorCalls, 2) << "far missed, second hit";

    EXPECT_EQ(manager.controlAt(5, 200), nullptr);
    // A miss tests all three panels: 2 calls from before plus 3 gives 5.
    EXPECT_EQ(cursorCalls, 5) << "every panel tested when nothing is hit";
}

TEST_F(SceneManagerTest, ARaisedPanelIsDrawnLastAndHitFirst)
{
    SceneManager manager;
    Panel first(10, 10), second(50, 10);
    manager.addControl(&first);
    manager.addControl(&second);
    manager.raiseControl(&first);
    // Raising moves the panel to the end of `controls`, which is drawn last and searched first.
    EXPECT_EQ(manager.controls, (std::vector<ControlObject*>{&second, &first}));
    EXPECT_EQ(manager.controlAt(100, 30), &first);
    manager.raiseControl(&first);  // already on top: nothing moves
    EXPECT_EQ(manager.controls, (std::vector<ControlObject*>{&second, &first}));

    manager.removeControl(&second);
    EXPECT_EQ(manager.controls, (std::vector<ControlObject*>{&first}));
    manager.raiseControl(&second);  // no longer in the layer: not put back
    EXPECT_EQ(manager.controls, (std::vector<ControlObject*>{&first}));
}

// A round item of radius 10 around (cx, cy) that records what reaches it.
class Spot : public OverlayItem {
public:
    Spot(std::string name, int cx, int cy) : name(std::move(name)), cx(cx), cy(cy) {}
    void drawOverlay() override { calls.push_back(name + ".overlay"); }
    // The point is taken when its squared distance from the centre is at most 100. (202, 200) is 2
    // from low and 3 from high, so both take it.
    bool takes(int x, int y) const override { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 100; }
    void hover(bool over) override { hovered = over; }
    void press(int x, int y) override { calls.push_back(name + ".press" + std::to_string(x) + "," + std::to_string(y)); }
    void drag(int x, int y) override { calls.push_back(name + ".drag" + std::to_string(x) + "," + std::to_string(y)); }
    void release() override { calls.push_back(name + ".release"); }

    std::string name;
    int cx, cy;
    bool hovered = false;
};

TEST_F(SceneManagerTest, OverlayItemsAreDrawnAfterThePanelsAndAreNeverPanels)
{
    SceneManager manager;
    Panel panel(10, 10);
    Spot low("low", 200, 200), high("high", 205, 200);
    manager.addOverlayItem(&low);
    manager.addControl(&panel);
    manager.addOverlayItem(&high);
    manager.drawControls();
    // Overlay items are drawn after every panel, in the order they were added, even though panel
    // was added between them.
    EXPECT_EQ(calls, (std::vector<std::string>{"panel.draw", "low.overlay", "high.overlay"}));
    EXPECT_EQ(manager.controlAt(200, 200), nullptr) << "items are not hit as panels";

    calls.clear();
    // both take (202, 200): the one added last gets it, and the drag and release follow it
    EXPECT_TRUE(manager.pressOverlayItem(202, 200));
    EXPECT_TRUE(manager.dragOverlayItem(250, 260));
    manager.releaseOverlayItem();
    EXPECT_FALSE(manager.dragOverlayItem(260, 270)) << "released: nothing is dragged";
    EXPECT_EQ(calls, (std::vector<std::string>{"high.press202,200", "high.drag250,260", "high.release"}));

    calls.clear();
    // A press that nothing takes returns false and records nothing; the drag that follows has no
    // item to move.
    EXPECT_FALSE(manager.pressOverlayItem(400, 400));
    EXPECT_FALSE(manager.dragOverlayItem(410, 410));
    EXPECT_TRUE(calls.empty());

    // (192, 200) is 8 from low's centre but 13 from high's.
    manager.hoverOverlayItems(192, 200, false);  // over low only
    EXPECT_TRUE(low.hovered);
    EXPECT_FALSE(high.hovered);
    manager.hoverOverlayItems(202, 200, false);  // over both: only the one a press would take
    EXPECT_FALSE(low.hovered);
    EXPECT_TRUE(high.hovered);
    // A true third argument clears every item's hover whatever lies under the point.
    manager.hoverOverlayItems(202, 200, true);  // a panel lies over them
    EXPECT_FALSE(low.hovered);
    EXPECT_FALSE(high.hovered);
}

TEST_F(SceneManagerTest, AnnouncesItselfAndEveryAddition)
{
    testsupport::CaptureStdout out;
    SceneManager manager;
    Plain plain;
    Panel panel(0, 0);
    ShadowPlane floor({0.0f, -4.95f, 0.0f}, {0.0f, -1.0f, 0.0f});
    manager.addObject(&plain);
    manager.addControl(&panel);
    manager.addShadowPlane(&floor);
    // Constructors print before the additions: the manager first, then the Plain and the Panel.
    // ShadowPlane's constructor adds nothing; the plane's point and normal appear only in the line
    // addShadowPlane prints.
    EXPECT_EQ(out.text(),
              "Creating Scene Manager\n"
              "Creating scene object\n"
              "Creating control object\n"
              "Adding object to scene\n"
              "Adding control object to scene\n"
              "Adding shadow plane. Point: [  0.00, -4.95,  0.00] Normal: [ 0.00,-1.00, 0.00]\n");
}

TEST(SceneManagerInstance, IsCreatedOnce)
{
    // Repeated calls return the same pointer.
    EXPECT_EQ(SceneManager::instance(), SceneManager::instance());
}

}  // namespace
