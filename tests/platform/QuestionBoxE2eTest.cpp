// Drives askyesno_probe as a user would: through its X11 box under the test X server (keys and
// clicks with xdotool), and through the terminal when there is no display.
#include "ProbeProcess.h"
#include "engine/platform/QuestionBoxLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using probe::Geometry;
using probe::ProbeProcess;
using probe::pixelAt;
using probe::sendDeleteWindow;
using probe::shell;
using probe::xdo;

bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Screen coordinates of a button's centre.
struct Point {
    int x;
    int y;
};
Point yesCentre(const Geometry& g)
{
    const platform::BoxRect r = platform::yesButtonRect(g.width, g.height);
    return {g.x + r.centerX(), g.y + r.centerY()};
}
Point noCentre(const Geometry& g)
{
    const platform::BoxRect r = platform::noButtonRect(g.width, g.height);
    return {g.x + r.centerX(), g.y + r.centerY()};
}

void clickAt(Point p)
{
    xdo("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) +
          " click 1");
}

// Starts a probe on the display and waits until its box is up and holds the keyboard focus.
class QuestionBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(haveDisplay()) << "run this test under an X server, e.g. xvfb-run";
        probe::keepServerAlive();
        // Park the pointer away from where the box appears so no hover is left over.
        xdo("mousemove 0 0");
        box = std::make_unique<ProbeProcess>(true, "");
        window = box->window();
        ASSERT_FALSE(window.empty()) << "no \"Vantor\" window appeared; probe status " << box->status()
                                     << ", output: " << box->output();
        geometry = probe::geometryOf(window);
        ASSERT_GT(geometry.width, 0);
        // The box must give itself the focus: there is no window manager to do it.
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (xdo("getwindowfocus") != window && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        ASSERT_EQ(xdo("getwindowfocus"), window) << "the box did not take the focus";
    }

    void TearDown() override
    {
        // A key left down on the server would auto-repeat into whatever has the focus next.
        EXPECT_EQ(probe::keysHeld(), 0) << "a key was left pressed";
    }

    std::string answerOf()
    {
        if (!box->finish())
            return "<timed out>";
        EXPECT_EQ(box->status(), 0) << "the probe did not end cleanly";
        return box->answer();
    }

    std::unique_ptr<ProbeProcess> box;
    std::string window;
    Geometry geometry;
};

struct ActionCase {
    const char* name;
    void (*act)(const std::string& window, const Geometry& g);
    const char* answer;
};

const ActionCase actionCases[] = {
    {"KeyY", [](const std::string&, const Geometry&) { xdo("key y"); }, "YES"},
    {"ShiftY", [](const std::string&, const Geometry&) { xdo("key Y"); }, "YES"},
    {"KeyN", [](const std::string&, const Geometry&) { xdo("key n"); }, "NO"},
    {"ReturnTakesTheFocusedYes", [](const std::string&, const Geometry&) { xdo("key Return"); }, "YES"},
    {"Escape", [](const std::string&, const Geometry&) { xdo("key Escape"); }, "NO"},
    {"TabMovesFocusToNo", [](const std::string&, const Geometry&) { xdo("key Tab Return"); }, "NO"},
    {"RightArrowMovesFocusToNo", [](const std::string&, const Geometry&) { xdo("key Right space"); }, "NO"},
    {"TabTwiceBackToYes", [](const std::string&, const Geometry&) { xdo("key Tab Tab Return"); }, "YES"},
    {"KeysIgnoredUntilAnAnswer", [](const std::string&, const Geometry&) { xdo("key a 1 F1 n"); }, "NO"},
    // Sent the way a test harness may aim keys at a window; the key's release must still find it.
    {"KeyYAimedAtTheWindow", [](const std::string& w, const Geometry&) { xdo("key --window " + w + " y"); }, "YES"},
    {"EscapeAimedAtTheWindow", [](const std::string& w, const Geometry&) { xdo("key --window " + w + " Escape"); }, "NO"},
    {"ClickYes", [](const std::string&, const Geometry& g) { clickAt(yesCentre(g)); }, "YES"},
    {"ClickNo", [](const std::string&, const Geometry& g) { clickAt(noCentre(g)); }, "NO"},
    {"ClickNoWhileYesFocused", [](const std::string&, const Geometry& g) { clickAt(noCentre(g)); }, "NO"},
    {"CloseFromWindowManager", [](const std::string& w, const Geometry&) { sendDeleteWindow(w); }, "NO"},
    {"WindowDestroyedByAnotherClient", [](const std::string& w, const Geometry&) { xdo("windowclose " + w); }, "NO"},
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuestionBoxAnswerTest : public QuestionBoxTest,
                              public ::testing::WithParamInterface<ActionCase> {};

TEST_P(QuestionBoxAnswerTest, AnswersAsTheUserChose)
{
    GetParam().act(window, geometry);
    EXPECT_EQ(answerOf(), GetParam().answer) << "probe output: " << box->output();
}

INSTANTIATE_TEST_SUITE_P(Actions, QuestionBoxAnswerTest, ::testing::ValuesIn(actionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionBoxTest, IsACentredFixedSizeDialogTitledVantor)
{
    const std::string props = shell("timeout 10 xprop -id " + window);
    EXPECT_NE(props.find("WM_NAME(STRING) = \"Vantor\""), std::string::npos) << props;
    EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"Vantor\""), std::string::npos) << props;
    EXPECT_NE(props.find("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG"),
              std::string::npos) << props;
    EXPECT_NE(props.find("WM_DELETE_WINDOW"), std::string::npos) << props;
    const std::string size = std::to_string(geometry.width) + " by " + std::to_string(geometry.height);
    EXPECT_NE(props.find("minimum size: " + size), std::string::npos) << props;
    EXPECT_NE(props.find("maximum size: " + size), std::string::npos) << props;

    int screenWidth = 0;
    int screenHeight = 0;
    ASSERT_EQ(std::sscanf(xdo("getdisplaygeometry").c_str(), "%d %d", &screenWidth,
                          &screenHeight), 2);
    // Integer halving may leave the box one pixel left of or above the exact centre.
    EXPECT_NEAR(geometry.x, (screenWidth - geometry.width) / 2, 1);
    EXPECT_NEAR(geometry.y, (screenHeight - geometry.height) / 2, 1);

    xdo("key Escape");
    EXPECT_EQ(answerOf(), "NO");
}

TEST_F(QuestionBoxTest, ReleasingOffTheButtonCancelsTheClick)
{
    const Point yes = yesCentre(geometry);
    const Point no = noCentre(geometry);
    xdo("mousemove " + std::to_string(yes.x) + " " + std::to_string(yes.y) +
          " mousedown 1 mousemove " + std::to_string(no.x) + " " + std::to_string(no.y) +
          " mouseup 1");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(box->running()) << "the box answered a cancelled click: " << box->output();
    xdo("key n");
    EXPECT_EQ(answerOf(), "NO");
}

TEST_F(QuestionBoxTest, FocusAndHoverShowOnTheButtons)
{
    const platform::BoxRect no = platform::noButtonRect(geometry.width, geometry.height);
    // Just inside the outer border: the focus ring's second line, otherwise the button face.
    const int ringX = no.x + 1;
    // Between the border and the label: the face colour only.
    const int faceX = no.x + 3;
    const int midY = no.centerY();

    const unsigned long plainRing = pixelAt(window, ringX, midY);
    const unsigned long plainFace = pixelAt(window, faceX, midY);

    xdo("key Tab");
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(pixelAt(window, ringX, midY), plainRing) << "focus on No is not drawn";

    const Point centre = noCentre(geometry);
    xdo("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(pixelAt(window, faceX, midY), plainFace) << "hovering over No is not drawn";

    xdo("key Escape");
    EXPECT_EQ(answerOf(), "NO");
}

// Without a display the probe asks on the terminal and reads one line from standard input.
struct TerminalCase {
    const char* name;
    const char* input;
    const char* output;
};

const TerminalCase terminalCases[] = {
    {"Y", "y\n", "Vantor\nrun full screen mode ? [y/n] YES\n"},
    {"Yes", "yes\n", "Vantor\nrun full screen mode ? [y/n] YES\n"},
    {"YesInCapitals", "YES\n", "Vantor\nrun full screen mode ? [y/n] YES\n"},
    {"N", "n\n", "Vantor\nrun full screen mode ? [y/n] NO\n"},
    {"Maybe", "maybe\n", "Vantor\nrun full screen mode ? [y/n] NO\n"},
    {"EmptyLine", "\n", "Vantor\nrun full screen mode ? [y/n] NO\n"},
    {"OnlyTheFirstLineCounts", "n\ny\n", "Vantor\nrun full screen mode ? [y/n] NO\n"},
    // Nothing to read at all: the prompt line is closed before the program goes on.
    {"EndOfInput", "", "Vantor\nrun full screen mode ? [y/n] \nNO\n"},
};

void PrintTo(const TerminalCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminalFallbackTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalFallbackTest, AsksOnTheTerminal)
{
    ProbeProcess probe(false, GetParam().input);
    ASSERT_TRUE(probe.finish()) << "the probe did not end; output: " << probe.output();
    EXPECT_EQ(probe.status(), 0);
    EXPECT_EQ(probe.output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Replies, TerminalFallbackTest, ::testing::ValuesIn(terminalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
