/*
 * Drives the engine's GLUT input callbacks (onKeyboard, onSpecial, onMouse, onMotion,
 * onPassiveMotion) against a scene that holds one key-recording object and one control panel. Each
 * test then checks the shared engine state those callbacks change: camera mode, shadow and axis
 * flags, view yaw and pitch, the grabbed control, the mouse position and the cursor shape. The
 * fixture installs a cursor hook that appends each requested shape to a list, so a test reads the
 * last cursor the engine set, and TearDown puts the previous hook back. The panel coordinates used
 * in the tests assume the (100, 100) corner and 200-pixel width set in the panel's constructor.
 */
#include "engine/Callbacks.h"
#include "engine/shared/EngineState.h"
#include "scene/Camera.h"
#include "scene/ControlObject.h"
#include "scene/Cursor.h"
#include "scene/OverlayItem.h"
#include "scene/SceneManager.h"
#include "scene/SceneObject.h"
#include "tests/support/EngineStateTest.h"

#include <GL/freeglut_std.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every shape passed to the cursor hook, oldest first; SetUp clears it so each test sees only its
// own cursors.
std::vector<int> cursors;
void recordCursor(int shape)
{
    cursors.push_back(shape);
}

// Records every ordinary and special key the engine forwards to scene objects, so tests can check
// that forwarding still happens for keys the engine itself acts on.
class KeyRecorder : public SceneObject {
public:
    void draw() override {}
    void onKey(int key) override { keys.push_back(key); }
    void onSpecialKey(int key, int, int) override { specials.push_back(key); }
    std::vector<int> keys, specials;
};

class Panel : public ControlObject {
public:
    // No parent control. The tests rely on this placement: (150, 150) is inside the panel, (10,
    // 10) is empty space, and presses at x = 101 and x = 299 grab the left and right edges.
    Panel() : ControlObject(nullptr)
    {
        x = 100;
        y = 100;
        width = 200;
        height = 100;
    }
    void draw() override {}
};

// The input callbacks on a scene with one key recorder and one panel at (100, 100), 200 x 115.
class Input : public EngineStateTest {
protected:
    void SetUp() override
    {
        // The previous hook is kept so TearDown can restore it; the recorder has to be in place
        // before anything in a test changes the cursor.
        previousHook = setCursorHook(recordCursor);
        cursors.clear();
        manager.addObject(&recorder);
        manager.addControl(&panel);
        // The callbacks act on the global scene manager and camera, so the fixture's own objects
        // are installed there.
        sceneManager = &manager;
        camera = &view;
        showAxes = 1;  // as the engine's start-up leaves it
    }
    void TearDown() override { setCursorHook(previousHook); }

    // A press or a release is a single onMouse call with GLUT_DOWN or GLUT_UP; the button defaults
    // to left, the one that starts drags.
    void press(int x, int y, int button = GLUT_LEFT_BUTTON) { onMouse(button, GLUT_DOWN, x, y); }
    void release(int x, int y, int button = GLUT_LEFT_BUTTON) { onMouse(button, GLUT_UP, x, y); }

    CursorHook previousHook = nullptr;
    SceneManager manager;
    KeyRecorder recorder;
    Panel panel;
    Camera view;
};

// '1' and '0' set the camera mode, while 's' and 'o' flip the shadow and axis flags. Axes start at
// 1, so 'o' gives 0, and a second 's' turns shadows off again. Every key still reaches the scene
// objects.
TEST_F(Input, EngineKeysActAndEveryKeyIsForwarded)
{
    for (unsigned char key : {'1', 's', 'o', 'Q', 'm'})
        onKeyboard(key, 0, 0);
    EXPECT_EQ(cameraMode, 1);
    EXPECT_EQ(stencilShadows, 1);
    EXPECT_EQ(showAxes, 0);
    EXPECT_EQ(recorder.keys, (std::vector<int>{'1', 's', 'o', 'Q', 'm'}))
        << "upper-case Q is an ordinary key";

    onKeyboard('0', 0, 0);
    onKeyboard('s', 0, 0);
    EXPECT_EQ(cameraMode, 0);
    EXPECT_EQ(stencilShadows, 0);
}

// Turning left with '2' and back with '3' cancels exactly. From a fresh camera each arrow key
// moves the position one unit, up along -z and left along -x, so one up and then two downs ends at
// z = 1.
TEST_F(Input, CameraKeysTurnAndMoveTheCamera)
{
    onKeyboard('2', 0, 0);
    EXPECT_LT(view.direction.x, 0.0f) << "2 turns left";
    onKeyboard('3', 0, 0);
    EXPECT_NEAR(view.direction.x, 0.0f, 1e-6f);
    onKeyboard('w', 0, 0);
    EXPECT_GT(view.direction.y, 0.0f) << "w looks up";

    Camera fresh;
    view = fresh;
    onSpecial(GLUT_KEY_UP, 5, 6);
    EXPECT_FLOAT_EQ(view.position.z, -1.0f);
    onSpecial(GLUT_KEY_DOWN, 0, 0);
    onSpecial(GLUT_KEY_DOWN, 0, 0);
    EXPECT_FLOAT_EQ(view.position.z, 1.0f);
    onSpecial(GLUT_KEY_LEFT, 0, 0);
    EXPECT_FLOAT_EQ(view.position.x, -1.0f);
    onSpecial(GLUT_KEY_RIGHT, 0, 0);
    onSpecial(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_FLOAT_EQ(view.position.x, 1.0f);
    onSpecial(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ(recorder.specials, (std::vector<int>{GLUT_KEY_UP, GLUT_KEY_DOWN, GLUT_KEY_DOWN,
                                                   GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_RIGHT,
                                                   GLUT_KEY_F1}));
}

// A left press away from any control starts a view drag. Each motion turns yaw by 0.3 times the x
// movement and pitch by 0.3 times the y movement, so going from (10, 10) to (20, 5) gives yaw 3
// and pitch -1.5. After the release, motion no longer turns the view and the cursor is the right
// arrow again.
TEST_F(Input, LeftDragOnEmptySpaceTurnsTheScene)
{
    press(10, 10);
    EXPECT_EQ(dragging, 1);
    EXPECT_EQ(grabbedControl, nullptr);
    onMotion(20, 5);
    EXPECT_FLOAT_EQ(viewYaw, 10 * 0.3f);
    EXPECT_FLOAT_EQ(viewPitch, -5 * 0.3f);
    onMotion(20, 5);
    EXPECT_FLOAT_EQ(viewYaw, 10 * 0.3f) << "no movement, no turn";
    release(20, 5, GLUT_RIGHT_BUTTON);  // any button ends the drag
    EXPECT_EQ(dragging, 0);
    onMotion(40, 40);
    EXPECT_FLOAT_EQ(viewYaw, 10 * 0.3f);
    EXPECT_EQ(cursors.back(), cursorRightArrow);
}

// A right press records the mouse position but starts no drag, grabs nothing and highlights
// nothing, so the later motion neither moves the panel nor turns the view.
TEST_F(Input, RightButtonOnlyRecordsThePosition)
{
    press(150, 150, GLUT_RIGHT_BUTTON);
    EXPECT_EQ(mouseX, 150);
    EXPECT_EQ(mouseY, 150);
    EXPECT_EQ(dragging, 0);
    EXPECT_EQ(panel.highlight, 0);
    onMotion(170, 170);
    EXPECT_EQ(panel.x, 100);
    EXPECT_FLOAT_EQ(viewYaw, 0.0f);
}

// Hovering sets highlight 1 and leaving clears it. A press on the panel raises it to 2 and shows
// the info cursor, motion during the grab keeps 2, and the release drops it to 0 and frees the
// grab.
TEST_F(Input, HoverAndDragHighlightCycle)
{
    onPassiveMotion(150, 150);
    EXPECT_EQ(panel.highlight, 1);
    onPassiveMotion(10, 10);
    EXPECT_EQ(panel.highlight, 0);

    onPassiveMotion(150, 150);
    press(150, 150);
    EXPECT_EQ(panel.highlight, 2);
    EXPECT_EQ(grabbedControl, &panel);
    EXPECT_EQ(cursors.back(), cursorInfo);
    onMotion(160, 170);
    EXPECT_EQ(panel.highlight, 2);
    release(160, 170);
    EXPECT_EQ(panel.highlight, 0);
    EXPECT_EQ(grabbedControl, nullptr);
}

// The grab offset is the press point minus the panel corner, (50, 20). The motion to (160, 130)
// therefore puts the corner at (110, 110), and the motion to (0, -50) puts it at (-50, -70), off
// screen with no clamping.
TEST_F(Input, MoveDragKeepsTheGrabOffsetAndIsNotClamped)
{
    press(150, 120);
    onMotion(160, 130);
    EXPECT_EQ(panel.x, 110);
    EXPECT_EQ(panel.y, 110);
    onMotion(0, -50);
    EXPECT_EQ(panel.x, -50);
    EXPECT_EQ(panel.y, -70);
    EXPECT_EQ(mouseX, 150) << "the press position is kept through a panel drag";
    EXPECT_EQ(cursors.back(), cursorInfo);
}

// A right-edge drag sets the width to moveX - 100 and refuses any width under 16: 116 gives 16,
// while 115 leaves 200. A left-edge drag keeps the 1-pixel grab offset, so x = moveX - 1 while the
// right side stays at 300. Moving to 286 gives x 285 and width 15, which is accepted; 287 would
// give 14 and leaves the panel as it was.
TEST_F(Input, EdgeDragsStopAtTheirMinimumWidths)
{
    struct Case {
        const char* name;
        int pressX;   // on the panel at x = 100, width 200
        int moveX;
        int x, width;  // after the move
    } cases[] = {
        {"right edge wider", 299, 350, 100, 250},
        {"right edge to 16 pixels", 299, 116, 100, 16},
        {"right edge to 15 pixels is refused", 299, 115, 100, 200},
        {"left edge wider", 101, 51, 50, 250},
        {"left edge to exactly 15 pixels", 101, 286, 285, 15},
        {"left edge to 14 pixels is refused", 101, 287, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the unmoved panel, because the previous case may have resized it.
        panel.x = 100;
        panel.width = 200;
        press(c.pressX, 150);
        onMotion(c.moveX, 190);
        EXPECT_EQ(panel.x, c.x);
        EXPECT_EQ(panel.width, c.width);
        EXPECT_EQ(panel.y, 100) << "edge drags never move the panel vertically";
        EXPECT_EQ(cursors.back(), cursorLeftRight);
        // Released so that the next case's press starts a fresh grab.
        release(c.moveX, 190);
    }
}

TEST_F(Input, AGrabbedPanelComesToTheTop)
{
    // With the default 200 width this panel covers x 250 to 449, so a press at x = 270 hits both
    // panels.
    Panel below;
    below.x = 250;  // overlaps the fixture's panel from x = 250 to 300
    manager.addControl(&below);
    ASSERT_EQ(manager.controlAt(270, 150), &below) << "added last: on top";
    press(150, 150);  // the fixture's panel, where nothing lies over it
    release(150, 150);
    // Grabbing moves the panel to the end of the control list, which is the top for hit testing.
    // The next press in the overlap therefore picks it over the panel that was added later.
    EXPECT_EQ(manager.controls.back(), &panel);
    press(270, 150);  // where they overlap: the one grabbed last
    EXPECT_EQ(grabbedControl, &panel);
    release(270, 150);
}

// An item that is not a panel: takes presses left of x = 50 and records its drag.
class Handle : public OverlayItem {
public:
    void drawOverlay() override {}
    // Accepts any y, so only the x coordinate decides whether a press goes to this item.
    bool takes(int x, int) const override { return x < 50; }
    void hover(bool over) override { hovered = over; }
    void press(int x, int y) override { track.push_back({x, y}); }
    void drag(int x, int y) override { track.push_back({x, y}); }
    void release() override { released = true; }
    std::vector<std::pair<int, int>> track;
    bool hovered = false, released = false;
};

// Passive motion tells the item true or false as the pointer enters or leaves its area. A press
// the item takes sends the press and each motion to it and calls release on the release, with no
// view turn and no panel move. A press outside its area leaves the track at two points and turns
// the view as usual: 10 pixels to the right gives yaw 3.
TEST_F(Input, AnOverlayItemTakesItsPressAndDragInsteadOfTheView)
{
    Handle handle;
    manager.addOverlayItem(&handle);
    onPassiveMotion(20, 20);
    EXPECT_TRUE(handle.hovered);
    onPassiveMotion(150, 150);  // over the panel
    EXPECT_FALSE(handle.hovered);

    press(20, 20);
    onMotion(30, 45);
    release(30, 45);
    EXPECT_EQ(handle.track, (std::vector<std::pair<int, int>>{{20, 20}, {30, 45}}));
    EXPECT_TRUE(handle.released);
    EXPECT_FLOAT_EQ(viewYaw, 0.0f) << "the view does not turn under an item's drag";
    EXPECT_FLOAT_EQ(viewPitch, 0.0f);
    EXPECT_EQ(panel.x, 100);

    press(80, 20);  // not the item's: the view turns
    onMotion(90, 20);
    release(90, 20);
    EXPECT_EQ(handle.track.size(), 2u);
    EXPECT_FLOAT_EQ(viewYaw, 10 * 0.3f);
}

}  // namespace
