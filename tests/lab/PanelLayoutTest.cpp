// The panels' layout for every window from an upright phone's to a large screen's, measured with
// the glyphs the lab draws: every panel inside the window, none over another or over the bobs'
// room, each one shown in some panels setting, and no text cut (titles, legend and plot, the
// numbers' rows, the phase portrait's labels).
#include "BakedGlyphs.h"
#include "lab/present/ChartFrame.h"
#include "lab/present/PanelLayout.h"
#include "lab/present/TableColumns.h"
#include "lab/present/TableRows.h"
#include "lab/present/TimeChartWording.h"
#include "pendulum/Methods.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bool overlap(const PanelRect& a, const PanelRect& b)
{
    // the frames run a pixel outside
    return a.left - 1 < b.right() + 1 && b.left - 1 < a.right() + 1 && a.top - 1 < b.bottom() + 1 &&
           b.top - 1 < a.bottom() + 1;
}

// A panel's frame, a pixel outside it, over a room kept clear.
bool over(const PanelRect& frame, const PanelRect& room)
{
    return frame.left - 1 < room.right() && room.left < frame.right() + 1 && frame.top - 1 < room.bottom() &&
           room.top < frame.bottom() + 1;
}

PanelRect bodyOf(const panellayout::Place& p)
{
    return {p.frame.left, p.frame.top + p.strip, p.frame.width, p.frame.height - p.strip};
}

std::vector<chart::LegendTitle> everyMethodAndTheExactMotion()
{
    std::vector<chart::LegendTitle> titles;
    for (const MethodInfo& m : allMethods())
        titles.push_back({m.title, m.name, ""});
    titles.push_back({"Exact motion", "exact", ""});
    chart::markTitles(titles);
    return titles;
}

// The chart's titles for each thing it plots, the shortest of each.
std::vector<std::string> shortestChartTitles()
{
    std::vector<std::string> titles;
    for (ChartQuantity q : {ChartQuantity::energyError, ChartQuantity::angle, ChartQuantity::angleError})
        for (bool log : {false, true})
            for (bool reference : {false, true})
                titles.push_back(timechart::wordingOf(q, log, reference).titles[2]);
    return titles;
}

// What a panel at `p` must hold without cutting text.
void expectTextFits(const TextStyle& style, const panellayout::Layout& l, int rows, int rowsToRead)
{
    const auto titleFits = [&](const panellayout::Place& p, const std::string& title) {
        EXPECT_LE(style.width(style.title, title), p.frame.width - style.whole(10.0f)) << title;
        EXPECT_GE(p.strip, style.size(style.title).ascent + style.size(style.title).descent - 1) << title;
    };
    if (l.chart.shown) {
        SCOPED_TRACE("the chart");
        for (const std::string& t : shortestChartTitles())
            titleFits(l.chart, t);
        const PanelRect body = bodyOf(l.chart);
        const chart::LegendLayout legend = chartframe::legend(style, everyMethodAndTheExactMotion(), body);
        ASSERT_TRUE(legend.shown) << "every method's legend";
        const chartframe::PlotBox plot = chartframe::plotBox(style, legend, body);
        EXPECT_GE(plot.bottom - plot.top, style.px(chartframe::plotLeast) - 1.0f) << "the plot's height";
        // room right of the widest tick label the chart draws
        const float labels = static_cast<float>(body.left) + style.px(12.0f) +
                             static_cast<float>(style.width(style.body, "+2.5e-10"));
        EXPECT_GE(plot.right - std::max(plot.left, labels), style.px(60.0f)) << "the plot's width";
        EXPECT_LE(legend.columnX.back() - style.px(14.0f), static_cast<float>(body.right()));
    }
    if (l.phase.shown) {
        SCOPED_TRACE("the phase portrait");
        titleFits(l.phase, "Phase portrait");
        const PanelRect body = bodyOf(l.phase);
        const float plotWidth = static_cast<float>(body.width) - style.px(24.0f);
        EXPECT_LE(static_cast<float>(style.width(style.body, "-3.14 to 9.42")), plotWidth) << "theta's range";
        EXPECT_LE(static_cast<float>(style.width(style.body, "±12.34")), plotWidth) << "omega's range";
        EXPECT_GE(static_cast<float>(body.height) - style.px(60.0f), style.px(60.0f)) << "the plot's height";
    }
    if (l.table.shown) {
        SCOPED_TRACE("the numbers");
        titleFits(l.table, "Numbers");
        const PanelRect body = bodyOf(l.table);
        const int available = body.width - 2 * style.whole(10.0f);
        EXPECT_LE(style.width(style.body, "speed 0.0625×: paused"), available) << "the longest of the first status pieces";
        // the method's name and the energy error, the column that stays longest
        int name = style.width(style.body, "Exact motion");
        for (const MethodInfo& m : allMethods())
            name = std::max(name, style.width(style.body, m.title));
        const tablecolumns::Column& error = tablecolumns::columns[3];
        const int errorWidth = style.whole(12.0f) + std::max(style.width(style.body, error.referenceHeading),
                                                             style.width(style.body, error.widest));
        EXPECT_LE(style.whole(32.0f) + name + errorWidth, available) << "a name and its energy error";
        const tablerows::Fit fit = tablerows::fit(style, body.height, rows, 0);
        EXPECT_GE(fit.shown, std::min(rows, rowsToRead)) << "rows to read";
        EXPECT_EQ(fit.shown + fit.below, rows);
        EXPECT_EQ(fit.countLine, fit.shown < rows);
        EXPECT_GE(fit.line, 0.87f * static_cast<float>(style.line)) << "lines clear of each other";
        // the last line (a row, or the count) above the message's line
        const int lines = tablerows::statusLines + 1 + fit.shown + (fit.countLine ? 1 : 0);
        EXPECT_LE(fit.line * static_cast<float>(lines) + style.px(tablerows::headingGap),
                  static_cast<float>(body.height) - style.px(tablerows::messageRoom) + style.px(8.0f) + 0.01f);
    }
}

TEST(PanelLayout, EveryWindowFromAPhoneToALargeScreenHoldsThePanelsWithoutOverlapOrCutText)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{360, 640}, {390, 844}, {412, 915}, {640, 480}, {800, 600}, {768, 1024}, {1024, 720},
                          {1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1600, 900}, {1920, 1080},
                          {1920, 1200}, {2560, 1440}};
    const PanelsShown settings[] = {PanelsShown::all, PanelsShown::chart, PanelsShown::phase, PanelsShown::numbers};
    for (const Size& size : sizes)
        for (double textSize : {0.8, 1.0, 1.5, 2.0})
            for (int rows : {4, 10}) {
                const std::string window = std::to_string(size.width) + "x" + std::to_string(size.height);
                SCOPED_TRACE(window + ", text " + std::to_string(textSize) + ", " + std::to_string(rows) + " rows");
                const TextStyle style = textStyle(font, windowScale(size.width, size.height) * textSize);
                bool chart = false, phase = false, table = false;
                for (PanelsShown shown : settings) {
                    SCOPED_TRACE("panels " + std::to_string(static_cast<int>(shown)));
                    const panellayout::Layout l = panellayout::layout(size.width, size.height, style, rows, shown);
                    std::vector<PanelRect> frames;
                    for (const panellayout::Place* p : {&l.chart, &l.phase, &l.table}) {
                        if (!p->shown)
                            continue;
                        frames.push_back(p->frame);
                        const PanelRect& r = p->frame;
                        EXPECT_GE(r.left, 1);
                        EXPECT_GE(r.top, 1);
                        EXPECT_LE(r.right() + 1, size.width);
                        EXPECT_LE(r.bottom() + 1, size.height);
                        EXPECT_FALSE(over(r, l.bobs)) << "over the bobs";
                    }
                    ASSERT_FALSE(frames.empty());
                    for (size_t a = 0; a < frames.size(); ++a)
                        for (size_t b = a + 1; b < frames.size(); ++b)
                            EXPECT_FALSE(overlap(frames[a], frames[b]));
                    // the room where the bobs swing from 45 degrees, with a 6 m rod
                    if (l.besideBobs) {
                        EXPECT_GE(l.bobs.width, size.width / 5);
                        EXPECT_GE(l.bobs.height, size.height * 2 / 5);
                    } else {
                        EXPECT_EQ(l.bobs.width, size.width);
                        EXPECT_GE(l.bobs.height, size.height * 2 / 5);
                    }
                    if (shown != PanelsShown::all) {
                        EXPECT_EQ(frames.size(), 1u) << "one panel alone";
                    }
                    // the largest text, twice what suits the window, leaves room for fewer
                    expectTextFits(style, l, rows, textSize > 1.5 ? 1 : 2);
                    chart = chart || l.chart.shown;
                    phase = phase || l.phase.shown;
                    table = table || l.table.shown;
                }
                EXPECT_TRUE(chart && phase && table) << "each panel in some setting";
            }
}

// The windows the lab has always been laid out for keep their layout, however few methods are shown:
// the three panels beside the bobs, the numbers as high as their rows at 1024 x 720 and above.
TEST(PanelLayout, LandscapeWindowsKeepTheThreePanelsBesideTheBobs)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    struct Case {
        int width, height;
        double textSize;
        bool beside;
    };
    const Case cases[] = {
        {640, 480, 1.0, true},   {800, 600, 1.0, true},   {1024, 720, 1.0, true},  {1920, 1080, 1.0, true},
        {1024, 720, 1.5, true},  {1024, 720, 2.0, false}, {360, 640, 1.0, false},  {768, 1024, 1.0, false},
    };
    for (const Case& c : cases)
        for (int rows : {0, 1, 4, 10}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " text " +
                         std::to_string(c.textSize) + ", " + std::to_string(rows) + " rows");
            const TextStyle style = textStyle(font, windowScale(c.width, c.height) * c.textSize);
            const panellayout::Layout l = panellayout::layout(c.width, c.height, style, rows, PanelsShown::all);
            EXPECT_EQ(l.besideBobs, c.beside);
            if (c.beside) {
                EXPECT_TRUE(l.chart.shown && l.phase.shown && l.table.shown);
                EXPECT_LT(l.chart.frame.right(), l.phase.frame.left);
                EXPECT_LE(l.chart.frame.bottom(), l.table.frame.top);
            }
        }
    const TextStyle first = textStyle(font, 1.0);
    const panellayout::Layout l = panellayout::layout(1024, 720, first, 10, PanelsShown::all);
    EXPECT_EQ(l.table.frame.height - l.table.strip, tablerows::bodyWanted(first, 10)) << "every row at full height";
    EXPECT_EQ(l.chart.frame.left, 10);
    EXPECT_EQ(l.chart.frame.top, 25);
    EXPECT_EQ(l.chart.frame.width, 394);
    EXPECT_EQ(l.phase.frame.width, 297);
}

// An upright window shows as many panels as fit one above the other below the bobs, then each
// alone with the panels setting; a panel alone takes the room the others left.
TEST(PanelLayout, UprightWindowsStackWhatFitsAndShowEachAlone)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    const TextStyle style = textStyle(font, windowScale(390, 844));
    const panellayout::Layout all = panellayout::layout(390, 844, style, 4, PanelsShown::all);
    EXPECT_FALSE(all.besideBobs);
    EXPECT_TRUE(all.chart.shown);
    EXPECT_TRUE(all.table.shown);
    EXPECT_FALSE(all.phase.shown) << "two fit a phone's height";
    EXPECT_LT(all.chart.frame.bottom(), all.table.frame.top);
    const panellayout::Layout phase = panellayout::layout(390, 844, style, 4, PanelsShown::phase);
    EXPECT_TRUE(phase.phase.shown);
    EXPECT_FALSE(phase.chart.shown || phase.table.shown);
    EXPECT_GT(phase.phase.frame.height, all.chart.frame.height);

    const TextStyle small = textStyle(font, windowScale(360, 640));
    const panellayout::Layout one = panellayout::layout(360, 640, small, 10, PanelsShown::all);
    EXPECT_TRUE(one.chart.shown);
    EXPECT_FALSE(one.phase.shown || one.table.shown) << "one at a time";
}

// The numbers' rows: every one while the body has room, closed up a little before any is hidden;
// then a window of them from where the wheel scrolled to, and a line that counts the rest.
TEST(TableRows, HiddenRowsScrollAndAreCounted)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    const TextStyle style = textStyle(font, 1.0);
    const int full = tablerows::bodyWanted(style, 10);
    EXPECT_EQ(full, 22 * 14 + 34) << "as the lab has had it at 1024 x 720";

    const tablerows::Fit all = tablerows::fit(style, full, 10, 0);
    EXPECT_EQ(all.shown, 10);
    EXPECT_FLOAT_EQ(all.line, 22.0f);
    EXPECT_FALSE(all.countLine);
    const tablerows::Fit closed = tablerows::fit(style, full - 30, 10, 0);
    EXPECT_EQ(closed.shown, 10);
    EXPECT_LT(closed.line, 22.0f);

    struct Case {
        const char* name;
        int first;
        int shownFirst, above, below;
        const char* says;
    };
    const int low = full - 4 * 22;  // room for 6 rows and the count
    const Case cases[] = {
        {"from the top", 0, 0, 0, 5, "5 more rows (wheel)"},
        {"scrolled", 2, 2, 2, 3, "2 rows above, 3 below (wheel)"},
        {"to the end", 9, 5, 5, 0, "5 rows above (wheel)"},
        {"past the top", -3, 0, 0, 5, "5 more rows (wheel)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tablerows::Fit f = tablerows::fit(style, low, 10, c.first);
        EXPECT_EQ(f.shown, 5);
        EXPECT_TRUE(f.countLine);
        EXPECT_EQ(f.first, c.shownFirst);
        EXPECT_EQ(f.above, c.above);
        EXPECT_EQ(f.below, c.below);
        EXPECT_EQ(tablerows::countText(f), c.says);
    }
    tablerows::Fit one;
    one.below = 1;
    EXPECT_EQ(tablerows::countText(one), "1 more row (wheel)");
}

}  // namespace
