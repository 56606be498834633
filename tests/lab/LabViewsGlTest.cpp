#include "engine/shared/EngineState.h"
#include "lab/panels/HelpScreen.h"
#include "lab/panels/LabPanel.h"
#include "lab/model/LabModel.h"
#include "lab/panels/TimeChart.h"
#include "lab/gl/LabText.h"
#include "lab/panels/PhasePanel.h"
#include "lab/present/TableColumns.h"
#include "tests/lab/PanelPicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

int gltest::requestedWindowSize()
{
    return 400;
}

namespace {

using paneltest::Picture;
using paneltest::side;
using paneltest::lit;
using paneltest::showOnly;

// The model's steps, as '.' takes them while paused.
void steps(LabModel& lab, int n)
{
    lab.setPaused(true);
    for (int i = 0; i < n; ++i)
        lab.stepOnce();
}

class LabViewsGl : public paneltest::PanelGlTest {};

// Pixels in the rectangle [x0, x1) x [y0, y1) that `test` accepts.
template <typename Test>
int count(const Picture& p, int x0, int y0, int x1, int y1, Test test)
{
    return p.count(x0, y0, x1, y1, test);
}

// A method's colour over the panel's white: far from grey.
bool coloured(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90;
}
// Explicit Euler's vermillion: more red than blue by far, as nothing else in the panel is.
bool vermillion(const unsigned char* p) { return p[0] - p[2] > 100; }

// Whatever the start and however far a method has gone, the portrait stays inside its panel (the
// window was cleared to black, so every lit pixel outside the frame is a stray), its paths stay
// between the title strip and the axis label, and they are drawn.
TEST_F(LabViewsGl, NothingLeavesThePanelForStartsOnBothSidesAndOverTheTop)
{
    struct Case {
        const char* name;
        double startDegrees;
        bool explicitEulerOnly;
        int steps;
        bool overTheTop;
    };
    const Case cases[] = {
        {"right of the pivot", 135.0, false, 300, false},
        {"left of the pivot", 203.0, false, 300, false},
        {"left, near the top", 354.0, false, 300, false},
        {"right, near the top", 178.0, false, 1500, false},
        {"explicit Euler over the top, right", 135.0, true, 6000, true},
        {"explicit Euler over the top, left", 225.0, true, 6000, true},
        {"explicit Euler a long run from the left", 200.0, true, 20000, true},
    };
    const int x = 40, y = 30, width = 300, height = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gltest::resetState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        LabModel lab;
        lab.setStartAngleDegrees(c.startDegrees);
        if (c.explicitEulerOnly)
            showOnly(lab, {Method::ExplicitEuler});
        steps(lab, c.steps);
        if (c.overTheTop) {
            ASSERT_TRUE(lab.ensemble().rotates(Method::ExplicitEuler)) << "the case reaches the top";
        }

        PhasePanel content(lab);
        LabPanel panel(&content, [&](int, int) { return panellayout::Place{{x, y, width, titleStripHeight + height}}; },
                       side, side);
        panel.draw();
        const Picture picture;

        // the frame runs one pixel around the strip and the body
        const int left = x - 2, top = y - 2, right = x + width + 2, bottom = y + height + 15 + 3;
        EXPECT_EQ(count(picture, 0, 0, side, top, lit), 0) << "above the panel";
        EXPECT_EQ(count(picture, 0, bottom, side, side, lit), 0) << "below the panel";
        EXPECT_EQ(count(picture, 0, 0, left, side, lit), 0) << "left of the panel";
        EXPECT_EQ(count(picture, right, 0, side, side, lit), 0) << "right of the panel";

        // The plot runs from a label's line below the title strip (15 pixels high) to one above
        // the panel's bottom; the title and the axis labels sit outside that band.
        const TextStyle style = labtext::style(side, side, 1.0);
        const int label = style.whole(30.0f);
        const int plotTop = y + 15 + label, plotBottom = y + height + 15 - label;
        EXPECT_GT(count(picture, x, plotTop, x + width, plotBottom, coloured), 20) << "paths drawn";
        if (c.overTheTop) {
            EXPECT_EQ(count(picture, 0, 0, side, plotTop - 1, vermillion), 0) << "over the title";
            EXPECT_EQ(count(picture, 0, plotBottom + 2, side, side, vermillion), 0)
                << "over the labels";
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A method's colour, blended at most a little with the panel's white.
auto near(unsigned rgb)
{
    return [rgb](const unsigned char* p) {
        const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                             static_cast<int>(rgb & 0xFF)};
        return std::abs(p[0] - want[0]) < 40 && std::abs(p[1] - want[1]) < 40 && std::abs(p[2] - want[2]) < 40;
    };
}
bool dark(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) < 110; }

// The chart of a lab that has run `steps` steps, drawn in its panel over most of the window.
Picture drawChart(const LabModel& lab)
{
    gltest::resetState();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    TimeChart content(lab);
    LabPanel panel(&content, [](int, int) { return panellayout::Place{{10, 10, 380, titleStripHeight + 360}}; }, side,
                   side);
    panel.draw();
    return Picture();
}

// Only these methods shown.
// Rows of the picture where `test` holds in column x.
template <typename Test>
std::vector<int> rowsIn(const Picture& p, int x, Test test)
{
    std::vector<int> rows;
    for (int y = 0; y < side; ++y)
        if (test(p.at(x, y)))
            rows.push_back(y);
    return rows;
}

// On the angle chart the exact motion's line runs under a method that follows it: in most
// column where Runge-Kutta 4's green shows, the exact motion's black shows within a few pixels of
// it (its pale edge between them). Hidden, the black goes (but for the axes, which the green crosses at a few columns).
TEST_F(LabViewsGl, TheAngleChartDrawsTheExactMotionUnderAMethodThatFollowsIt)
{
    LabModel lab;
    showOnly(lab, {Method::RungeKutta4});
    lab.stepSetting(SettingId::chart, 0);
    ASSERT_EQ(lab.view().chart, ChartQuantity::angle);
    steps(lab, 1000);

    auto shareBesideBlack = [](const Picture& picture) {
        int green = 0, beside = 0;
        for (int x = 0; x < side; ++x) {
            const std::vector<int> rows = rowsIn(picture, x, near(methodInfo(Method::RungeKutta4).colour));
            if (rows.empty())
                continue;
            ++green;
            bool found = false;
            for (int y : rows)
                for (int dy = -10; dy <= 10 && !found; ++dy)
                    found = y + dy >= 0 && y + dy < side && dark(picture.at(x, y + dy));
            beside += found ? 1 : 0;
        }
        return green > 0 ? static_cast<double>(beside) / green : 0.0;
    };
    const double withExact = shareBesideBlack(drawChart(lab));
    lab.stepSetting(SettingId::truth, 0);
    const double without = shareBesideBlack(drawChart(lab));
    // (the legend's swatch has no black beside it: about a twentieth of the columns)
    EXPECT_GT(withExact, 0.75);
    EXPECT_LT(without, 0.2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Explicit Euler goes over the top: on the angle chart its line is broken where it comes round,
// never drawn across the plot. No column holds a run of its colour down most of the plot's height.
TEST_F(LabViewsGl, TheAngleChartDrawsNoLineAcrossWhereAMethodComesRound)
{
    LabModel lab;
    showOnly(lab, {Method::ExplicitEuler});
    lab.stepSetting(SettingId::truth, 0);
    lab.stepSetting(SettingId::chart, 0);
    steps(lab, 6000);
    ASSERT_TRUE(lab.ensemble().rotates(Method::ExplicitEuler)) << "the case goes over the top";
    const Picture picture = drawChart(lab);
    int longest = 0, columns = 0;
    for (int x = 0; x < side; ++x) {
        int run = 0;
        for (int y = 0; y < side; ++y) {
            run = vermillion(picture.at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        columns += rowsIn(picture, x, vermillion).empty() ? 0 : 1;
    }
    EXPECT_GT(columns, 200) << "drawn across the chart";
    EXPECT_LT(longest, 150) << "the plot is about 250 pixels high";
}

// On the logarithmic angle error, semi-implicit Euler's band lies above Runge-Kutta 4's, both
// against the exact motion and against the reference with friction on.
TEST_F(LabViewsGl, TheAngleErrorChartPutsTheFirstOrderMethodAboveTheFourthOrder)
{
    for (bool friction : {false, true}) {
        SCOPED_TRACE(friction ? "against the reference" : "against the exact motion");
        LabModel lab;
        if (friction)
            lab.stepSetting(SettingId::friction, 0);
        showOnly(lab, {Method::Euler, Method::RungeKutta4});
        lab.stepSetting(SettingId::chart, 0);
        lab.stepSetting(SettingId::chart, 0);
        ASSERT_EQ(lab.view().chart, ChartQuantity::angleError);
        steps(lab, 1000);
        const Picture picture = drawChart(lab);
        auto meanRow = [&](unsigned colour) {
            double sum = 0.0;
            int n = 0;
            // below the legend's two swatches, which sit in the top 40 rows of the body
            for (int y = 80; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (near(colour)(picture.at(x, y))) {
                        sum += y;
                        ++n;
                    }
            return n > 50 ? sum / n : -1.0;
        };
        const double euler = meanRow(methodInfo(Method::Euler).colour);
        const double rk4 = meanRow(methodInfo(Method::RungeKutta4).colour);
        ASSERT_GT(euler, 0.0) << "drawn";
        ASSERT_GT(rk4, 0.0) << "drawn";
        EXPECT_LT(euler + 40.0, rk4) << "semi-implicit Euler's larger error higher up";
    }
}

// The help covers what lies under it: bright panel text below must not show through.
TEST_F(LabViewsGl, TheHelpIsOpaque)
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glViewport(0, 0, side, side);
    // a white field under the whole window, as a panel's text and body would be
    gltest::pixelsFromTop(side);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRectf(0.0f, 0.0f, static_cast<float>(side), static_cast<float>(side));

    LabModel lab;
    lab.set(SettingId::help, 1.0);
    HelpScreen help(lab);
    help.drawOverlay();
    const Picture picture;
    // The box takes the window's height; its left margin, where no text goes, runs down the third
    // column from its left edge: there the box's own dark blue (13, 13, 26), not a tenth of the
    // white below mixed in (37, 37, 48).
    const auto boxBlue = [](const unsigned char* p) { return p[0] + p[1] + p[2] < 70; };
    int left = 0;
    while (left < side && !boxBlue(picture.at(left, side / 2)))
        ++left;
    ASSERT_LT(left, side / 4) << "the box's left edge";
    EXPECT_GE(count(picture, left + 3, 0, left + 4, side, boxBlue), 150);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A panel follows its layout while it is at home; once moved or widened by hand it keeps its place
// in proportion when the window changes size; restore (the b key) takes it home, size and all.
TEST_F(LabViewsGl, APanelFollowsTheWindowUntilPlacedAndRestoreUndoesAWidening)
{
    auto home = [](int w, int h) {
        return panellayout::layout(w, h, labtext::style(w, h, 1.0), 4, PanelsShown::all).chart;
    };
    LabPanel panel(nullptr, home, side, side);
    panel.draw();

    windowWidth = 300;
    windowHeight = 250;
    panel.draw();
    const PanelRect small = home(300, 250).frame;
    EXPECT_EQ(panel.x, small.left);
    EXPECT_EQ(panel.y, small.top);
    EXPECT_EQ(panel.width, small.width);
    EXPECT_FALSE(panel.placedByUser());

    // dragged to the left edge and widened, as the engine's drag does between frames
    panel.x = 0;
    panel.width = small.width + 40;
    panel.draw();
    EXPECT_TRUE(panel.placedByUser());
    windowWidth = side;
    windowHeight = side;
    panel.draw();
    EXPECT_EQ(panel.x, 0) << "still at the left edge";
    EXPECT_EQ(panel.width, small.width + 40) << "still as wide";

    panel.restore();
    panel.draw();
    const PanelRect large = home(side, side).frame;
    EXPECT_EQ(panel.x, large.left);
    EXPECT_EQ(panel.y, large.top);
    EXPECT_EQ(panel.width, large.width);
    EXPECT_FALSE(panel.placedByUser());
}

// A panel its layout does not show (another is brought up alone) draws nothing and takes no press;
// shown again it is back where the user had put it, its strip as high as its layout's.
TEST_F(LabViewsGl, APanelNotShownIsNeitherDrawnNorGrabbedAndComesBackWhereItWas)
{
    bool shown = true;
    int strip = titleStripHeight;
    auto home = [&](int, int) { return panellayout::Place{{20, 30, 200, strip + 150}, strip, shown}; };
    LabPanel panel(nullptr, home, side, side);
    panel.draw();
    panel.x = 60;  // dragged
    panel.draw();
    ASSERT_TRUE(panel.placedByUser());
    EXPECT_EQ(panel.hitTest(100, 100), 1);

    shown = false;
    gltest::resetState();
    panel.draw();
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(panel.hitTest(100, 100), 0) << "no press finds it";
    EXPECT_EQ(panel.hitTest(60, 30), 0);
    const Picture picture;
    EXPECT_EQ(count(picture, 0, 0, side, side, lit), 0) << "nothing drawn";

    shown = true;
    strip = 28;
    panel.draw();
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.x, 60) << "where the user put it";
    EXPECT_EQ(panel.stripHeight, 28) << "its strip follows the text";
    EXPECT_EQ(panel.height, 150) << "its body as it was";
    EXPECT_EQ(panel.hitTest(100, 100), 1);
}

// Each method's line carries its pattern in the chart: along the energy error's zero line
// semi-implicit Euler's solid line runs unbroken across the plot, Midpoint's dashes leave a gap
// every 16 pixels or so, and explicit Euler's dots one every 6.
TEST_F(LabViewsGl, TheChartDrawsEachMethodInItsPattern)
{
    struct Case {
        Method method;
        int fewestGaps, mostGaps;
    };
    // the plot is about 290 pixels wide
    const Case cases[] = {{Method::Euler, 0, 0}, {Method::Midpoint, 12, 25}, {Method::ExplicitEuler, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(methodInfo(c.method).name);
        LabModel lab;
        showOnly(lab, {c.method});
        lab.stepSetting(SettingId::truth, 0);
        steps(lab, 500);  // the 10 s the time axis spans at first
        const Picture picture = drawChart(lab);
        const auto mine = near(methodInfo(c.method).colour);
        // the plot's columns, below the legend: where the method's colour shows in each; a gap is
        // two columns or more without it (the plot's frame, drawn over the lines, takes one)
        int first = -1, last = -1, gaps = 0, missing = 0;
        for (int x = 0; x < side; ++x) {
            bool here = false;
            for (int y = 80; y < side && !here; ++y)
                here = mine(picture.at(x, y));
            if (here && first < 0)
                first = x;
            if (here) {
                if (first >= 0 && last >= 0 && missing >= 2)
                    ++gaps;
                last = x;
                missing = 0;
            } else {
                ++missing;
            }
        }
        ASSERT_GE(last - first, 250) << "drawn across the plot";
        EXPECT_GE(gaps, c.fewestGaps);
        EXPECT_LE(gaps, c.mostGaps);
    }
}

// The Poincaré section's dots are large enough to see over nine paths: a dot 5 pixels across on a
// white rim changes up to 49 pixels, where a dot 3 pixels across could change no more than 9; alone,
// the section shows without the paths.
TEST_F(LabViewsGl, ThePoincareSectionsDotsShowOverThePathsAndAlone)
{
    LabModel lab;
    lab.set(SettingId::drive, 1.0);
    for (const MethodInfo& m : allMethods())
        lab.setShown(m.method, true);
    steps(lab, 5000);
    const long points = lab.ensemble().section().periods() * static_cast<long>(lab.shownMethods().size() + 1);
    ASSERT_GE(points, 100);

    auto drawPortrait = [&](SectionView view) {
        lab.set(SettingId::section, static_cast<double>(view));
        gltest::resetState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        PhasePanel content(lab);
        LabPanel panel(&content, [](int, int) { return panellayout::Place{{10, 10, 380, titleStripHeight + 370}}; }, side, side);
        panel.draw();
        return Picture();
    };
    const Picture without = drawPortrait(SectionView::off), over = drawPortrait(SectionView::overPaths),
                  alone = drawPortrait(SectionView::alone);
    int changed = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            changed += std::memcmp(without.at(x, y), over.at(x, y), 3) != 0 ? 1 : 0;
    // dots of one period fall on each other where the methods agree, and some on the frame's
    // edge: 12 a dot on average, more than a 3-pixel dot could change alone (about 18 here)
    EXPECT_GT(changed, 12 * points) << points << " points";
    const int pathsColoured = count(without, 0, 60, side, side, coloured);
    const int aloneColoured = count(alone, 0, 60, side, side, coloured);
    EXPECT_GT(aloneColoured, 5 * points / 3) << "the dots";
    EXPECT_LT(aloneColoured, pathsColoured / 2) << "no paths";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// For a projector the panels are opaque: over a red room the body shows white, where the normal
// theme lets a little of the room through.
TEST_F(LabViewsGl, TheHighContrastThemeMakesThePanelsOpaque)
{
    LabModel lab;
    for (Theme theme : {Theme::normal, Theme::highContrast}) {
        lab.set(SettingId::theme, static_cast<double>(theme));
        gltest::resetState();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        LabPanel panel(nullptr, [](int, int) { return panellayout::Place{{10, 10, 200, titleStripHeight + 200}}; }, side, side);
        panel.theme = [&lab] { return lab.view().theme; };
        panel.draw();
        const Picture picture;
        const unsigned char* body = picture.at(100, 150);
        EXPECT_EQ(body[0], 255);
        if (theme == Theme::highContrast) {
            EXPECT_EQ(body[1], 255) << "opaque white";
        } else {
            EXPECT_LT(body[1], 240) << "the room shows a little";
        }
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// The table's columns are as wide as their widest value or heading; a heading against the
// reference that were wider would take room the window sizes laid out for do not have (at
// 1024 x 720 every column fits with a few pixels to spare) and drop a column when friction goes on.
TEST_F(LabViewsGl, TheTablesHeadingsAgainstTheReferenceFitTheColumnsAsTheyAre)
{
    for (double scale : {0.75, 1.0, 1.5, 2.0}) {
        const TextStyle style = textStyle(labtext::font(), scale);
        for (const tablecolumns::Column& c : tablecolumns::columns) {
            const int room = std::max(labtext::width(style.body, c.heading), labtext::width(style.body, c.widest));
            EXPECT_LE(labtext::width(style.body, tablecolumns::headingOf(c, true)), room) << c.heading << " at " << scale;
        }
    }
}

}  // namespace
