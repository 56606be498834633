// The panels in small windows and with large text, drawn in the window sizes' own layouts: the
// chart keeps its axes and plot with every method shown, in every chart mode; its tick labels keep
// clear of each other; the numbers show every row, or as many as fit and say how many they hide,
// and scroll to the others.
#include "engine/shared/EngineState.h"
#include "lab/gl/LabText.h"
#include "lab/model/LabModel.h"
#include "lab/panels/LabPanel.h"
#include "lab/panels/NumbersPanel.h"
#include "lab/panels/TimeChart.h"
#include "lab/present/PanelLayout.h"
#include "lab/present/TableRows.h"
#include "pendulum/MethodLooks.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Room for the largest window drawn here, 1024 x 720, in its bottom-left corner.
int gltest::requestedWindowSize()
{
    return 1024;
}

namespace {

class LabWindowsGl : public EngineStateTest {
protected:
    LabWindowsGl() { useEngineSingletons(); }
};

// The picture of a window of width x height drawn in the test window's bottom-left corner, rows
// from the top.
struct Shot {
    int width, height;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const
    {
        return &rgba[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
    }
};

// The panel drawn alone in a window of that size, as the lab draws it there.
Shot drawIn(LabPanel& panel, int width, int height)
{
    gltest::resetState();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    windowWidth = width;
    windowHeight = height;
    glViewport(0, 0, width, height);
    panel.draw();
    Shot s{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height * 4))};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba.data());
    return s;
}

// Black or nearly: the frame's lines, not a dark method's colour (dark green, plum) drawn across.
bool dark(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) < 90 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 30;
}
bool inked(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) < 160; }
// A method's colour, not the body's white or the text's grey.
bool coloured(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60; }

struct Band {
    int from, to;  // rows from..to - 1
};

template <typename Test>
std::vector<Band> runsDown(const Shot& s, int x, int y0, int y1, Test test)
{
    std::vector<Band> runs;
    for (int y = std::max(y0, 0); y < std::min(y1, s.height); ++y)
        if (test(s.at(x, y))) {
            if (runs.empty() || runs.back().to != y)
                runs.push_back({y, y + 1});
            else
                runs.back().to = y + 1;
        }
    return runs;
}

// A lab with every method shown, run `steps` steps and paused.
void everyMethod(LabModel& lab, int steps)
{
    for (const MethodInfo& m : allMethods())
        lab.setShown(m.method, true);
    lab.setPaused(true);
    for (int i = 0; i < steps; ++i)
        lab.stepOnce();
}

int rowsOf(const LabModel& lab)
{
    return static_cast<int>(lab.shownMethods().size()) + (lab.settings().truthShown ? 1 : 0);
}

LabPanel::Home homeOf(const LabModel& lab, panellayout::Place panellayout::Layout::*which)
{
    return [&lab, which](int w, int h) {
        return panellayout::layout(w, h, labtext::style(w, h, lab.view().textSize), rowsOf(lab), lab.view().panels).*which;
    };
}

// The longest run of dark pixels across row y, from..to.
Band darkAcross(const Shot& s, int y, int left, int right)
{
    Band best{0, 0};
    int from = -1;
    for (int x = left; x <= right; ++x) {
        const bool d = x < right && dark(s.at(x, y));
        if (d && from < 0)
            from = x;
        if (!d && from >= 0) {
            if (x - from > best.to - best.from)
                best = {from, x};
            from = -1;
        }
    }
    return best;
}

// The plot's frame: its top and bottom edges are the first and the last row of the chart's body
// with a dark line across a quarter of it (the methods' lines held at either end of a logarithmic
// axis cover some of them); nothing else in the chart draws long dark lines.
struct PlotFrame {
    int left = -1, right = -1, top = 0, bottom = 0;
};
PlotFrame plotFrame(const Shot& s, const LabPanel& panel)
{
    // the body: the title strip is dark blue over the window's black
    const PanelRect body = panel.body();
    PlotFrame plot;
    for (int y = body.top; y < body.bottom(); ++y) {
        const Band across = darkAcross(s, y, body.left, body.right());
        const int length = across.to - across.from;
        if (plot.left < 0 && length >= body.width / 4) {
            plot = {across.from, across.to, y, y};
        } else if (plot.left >= 0 && length >= body.width / 4) {
            plot.bottom = y;
            // a method's line over the top edge's left end: the bottom edge's reaches further
            plot.left = std::min(plot.left, across.from);
        }
    }
    return plot;
}

struct Mode {
    const char* name;
    int chartSteps;  // presses of C
    bool logarithmic;
};
const Mode modes[] = {
    {"energy error", 0, false}, {"energy error, logarithmic", 0, true}, {"angle", 1, false}, {"angle error", 2, false}};

// At 640 x 480 and 800 x 600 with all nine methods and the exact motion, in each chart mode, the
// chart draws its plot with its axes below its legend: a frame of black lines as high as the plot's
// least, not a legend alone.
TEST_F(LabWindowsGl, InSmallWindowsTheChartKeepsItsAxesAndPlotWithEveryMethod)
{
    for (const Mode& mode : modes)
        for (int width : {640, 800}) {
            const int height = width * 3 / 4;
            SCOPED_TRACE(std::string(mode.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            LabModel lab;
            everyMethod(lab, 500);
            for (int i = 0; i < mode.chartSteps; ++i)
                lab.stepSetting(SettingId::chart, 0);
            lab.set(SettingId::logarithmic, mode.logarithmic ? 1.0 : 0.0);
            TimeChart chart(lab);
            LabPanel panel(&chart, homeOf(lab, &panellayout::Layout::chart), width, height);
            const Shot shot = drawIn(panel, width, height);
            ASSERT_TRUE(panel.shown());
            const PlotFrame plot = plotFrame(shot, panel);
            const TextStyle style = labtext::style(width, height, 1.0);
            EXPECT_GE(plot.right - plot.left, panel.frame().width / 2) << "the plot's axes";
            EXPECT_GE(plot.bottom - plot.top, style.whole(60.0f)) << "the plot's axes";
            int drawn = 0;
            for (int x = plot.left + 2; x < plot.right - 2; ++x)
                for (int y = plot.top + 1; y < plot.bottom - 1; ++y)
                    drawn += coloured(shot.at(x, y)) ? 1 : 0;
            EXPECT_GT(drawn, 100) << "the methods' lines in the plot";
        }
}

// The y axis's tick labels, right-aligned left of the plot, keep clear of each other in every
// chart mode, on both scales, from 640 x 480 to 1920 x 1080: each label's ink is a run of rows of
// its own no taller than a line of text, a few pixels from the next.
TEST_F(LabWindowsGl, TickLabelsNeverOverlap)
{
    struct Size {
        int width, height;
    };
    for (const Mode& mode : modes)
        for (Size size : {Size{640, 480}, Size{800, 600}, Size{1024, 720}})
            for (int steps : {500, 1500}) {
                SCOPED_TRACE(std::string(mode.name) + " at " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + ", " + std::to_string(steps) + " steps");
                LabModel lab;
                everyMethod(lab, steps);
                for (int i = 0; i < mode.chartSteps; ++i)
                    lab.stepSetting(SettingId::chart, 0);
                lab.set(SettingId::logarithmic, mode.logarithmic ? 1.0 : 0.0);
                TimeChart chart(lab);
                LabPanel panel(&chart, homeOf(lab, &panellayout::Layout::chart), size.width, size.height);
                const Shot shot = drawIn(panel, size.width, size.height);
                const PlotFrame plot = plotFrame(shot, panel);
                ASSERT_GT(plot.left, 0);
                const TextStyle style = labtext::style(size.width, size.height, 1.0);
                const glyphfont::Size& face = style.size(style.body);
                // rows with ink anywhere between the panel's side and the labels' right ends
                std::vector<Band> labels;
                // from a label's height above the plot to the lowest label's baseline, above the
                // time's labels
                for (int y = plot.top - face.pixels; y <= plot.bottom + style.whole(6.0f); ++y) {
                    bool ink = false;
                    for (int x = panel.frame().left + 2; x < plot.left - style.whole(6.0f) + 1 && !ink; ++x)
                        ink = inked(shot.at(x, y));
                    if (!ink)
                        continue;
                    if (labels.empty() || labels.back().to != y)
                        labels.push_back({y, y + 1});
                    else
                        labels.back().to = y + 1;
                }
                ASSERT_GE(labels.size(), 2u) << "labels drawn";
                for (size_t i = 0; i < labels.size(); ++i) {
                    EXPECT_LE(labels[i].to - labels[i].from, face.ascent + face.descent) << "label " << i << " alone";
                    if (i > 0) {
                        EXPECT_GE(labels[i].from - labels[i - 1].to, 3) << "labels " << i - 1 << " and " << i << " apart";
                    }
                }
            }
}

// The rows of the numbers: each method's sample of its line down the left (its dashes, its marks),
// a band of rows with the method's colour between the sample's ends.
std::vector<Band> swatches(const Shot& s, const LabPanel& panel, const TextStyle& style)
{
    const PanelRect f = panel.frame();
    std::vector<Band> runs;
    for (int y = std::max(f.top + panel.stripHeight, 0); y < std::min(f.bottom(), s.height); ++y) {
        bool here = false;
        for (int x = f.left + style.whole(8.0f); x <= f.left + style.whole(28.0f) && !here; ++x) {
            // dark green and lavender are less saturated than the plot's test wants
            const unsigned char* p = s.at(x, y);
            here = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 35;
        }
        if (!here)
            continue;
        // a mark and its line are one band, a gap of a pixel or two within it closed
        if (!runs.empty() && y - runs.back().to <= 2)
            runs.back().to = y + 1;
        else
            runs.push_back({y, y + 1});
    }
    return runs;
}

// The baseline of the row whose sample is `sample`: the sample lies 6 pixels (at scale 1) above it.
int baselineOf(const Band& sample, const TextStyle& style)
{
    return (sample.from + sample.to - 1) / 2 + static_cast<int>(std::lround(style.px(6.0f)));
}

// Ink on the line below the row of baseline `baseline`, where the rows hidden are counted.
bool lineBelow(const Shot& s, const LabPanel& panel, const TextStyle& style, int baseline)
{
    const PanelRect f = panel.frame();
    const int below = baseline + style.line;
    int ink = 0;
    for (int y = below - style.whole(10.0f); y <= below && y < f.bottom(); ++y)
        for (int x = f.left + style.whole(32.0f); x < f.left + style.whole(132.0f); ++x)
            ink += inked(s.at(x, y)) ? 1 : 0;
    return ink > 20;
}

// At 640 x 480 every row of nine methods shows; where the body is too low for them (the numbers
// alone below the bobs with large text), as many as fit show, a line counts the others, and the
// wheel scrolls down to the exact motion's row.
TEST_F(LabWindowsGl, TheNumbersShowEveryRowOrSayHowManyTheyHideAndScroll)
{
    {
        SCOPED_TRACE("640 x 480");
        LabModel lab;
        everyMethod(lab, 100);
        NumbersPanel numbers(lab);
        LabPanel panel(&numbers, homeOf(lab, &panellayout::Layout::table), 640, 480);
        const Shot shot = drawIn(panel, 640, 480);
        const TextStyle style = labtext::style(640, 480, 1.0);
        const std::vector<Band> rows = swatches(shot, panel, style);
        ASSERT_EQ(rows.size(), allMethods().size()) << "a sample for every method";
        // the exact motion's row, then nothing
        const int last = baselineOf(rows.back(), style);
        EXPECT_TRUE(lineBelow(shot, panel, style, last)) << "the exact motion's row";
        EXPECT_FALSE(lineBelow(shot, panel, style, last + style.line)) << "nothing hidden, nothing counted";
    }
    {
        SCOPED_TRACE("the numbers alone at 1024 x 720 with the text half as large again");
        LabModel lab;
        everyMethod(lab, 100);
        lab.set(SettingId::textSize, 1.5);
        lab.set(SettingId::panels, static_cast<double>(PanelsShown::numbers));
        NumbersPanel numbers(lab);
        LabPanel panel(&numbers, homeOf(lab, &panellayout::Layout::table), 1024, 720);
        Shot shot = drawIn(panel, 1024, 720);
        const TextStyle style = labtext::style(1024, 720, 1.5);
        const tablerows::Fit fit = tablerows::fit(style, panel.height, rowsOf(lab), 0);
        ASSERT_LT(fit.shown, rowsOf(lab)) << "the case hides rows";
        ASSERT_GE(fit.shown, 2) << "and shows some";
        std::vector<Band> rows = swatches(shot, panel, style);
        ASSERT_EQ(static_cast<int>(rows.size()), fit.shown);
        EXPECT_TRUE(lineBelow(shot, panel, style, baselineOf(rows.back(), style))) << "the hidden rows counted";

        // to the end: the last method's row, then the exact motion's (an outline, not a swatch)
        numbers.scroll(100);
        shot = drawIn(panel, 1024, 720);
        rows = swatches(shot, panel, style);
        ASSERT_EQ(static_cast<int>(rows.size()), fit.shown - 1) << "the exact motion's row last";
        // the last method's colour in its sample
        const unsigned want = lookOf(allMethods().back().method, lab.shownMethods()).colour;
        bool found = false;
        for (int y = rows.back().from; y < rows.back().to && !found; ++y)
            for (int x = panel.frame().left + style.whole(8.0f); x <= panel.frame().left + style.whole(28.0f); ++x) {
                const unsigned char* p = shot.at(x, y);
                found = found || (std::abs(p[0] - static_cast<int>(want >> 16 & 0xFF)) < 40 &&
                                  std::abs(p[1] - static_cast<int>(want >> 8 & 0xFF)) < 40 &&
                                  std::abs(p[2] - static_cast<int>(want & 0xFF)) < 40);
            }
        EXPECT_TRUE(found) << "the last method's sample";
        EXPECT_TRUE(lineBelow(shot, panel, style, baselineOf(rows.back(), style) + style.line))
            << "the rows above counted";
    }
}

}  // namespace
