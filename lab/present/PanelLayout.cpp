#include "lab/present/PanelLayout.h"

#include "lab/present/TableRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace panellayout {

namespace {

constexpr int minimumBody = 40;
// At scale 1, the least that keeps each panel's text and plot beside the bobs: the chart's legend
// of every method in marks above its plot with labelled axes, the phase portrait's labels.
constexpr float chartNarrowest = 220.0f;
constexpr float phaseNarrowest = 150.0f;
constexpr float besideLowest = 230.0f;
// A body one above another below the bobs: the chart's plot or some ten lines of numbers.
constexpr float stackedLowest = 220.0f;
// The room's camera shows the pivot at about 23 % of the window's height from the top and a 6 m
// rod's bob swinging down to about 43 %, whatever the window's width: the panels below the bobs
// start under that.
constexpr double bobsReach = 0.45;

int share(int length, double fraction)
{
    return static_cast<int>(std::lround(length * fraction));
}

// Where `start` lay in the free room (0 at one edge, 1 at the other), carried to the new room.
int proportional(int start, int size, int oldLength, int newLength)
{
    const int oldRoom = oldLength - size;
    const int newRoom = newLength - size;
    if (oldRoom <= 0)
        return std::min(start, std::max(newRoom, 0));
    const double where = std::clamp(static_cast<double>(start) / oldRoom, 0.0, 1.0);
    return static_cast<int>(std::lround(where * std::max(newRoom, 0)));
}

struct Measures {
    int margin, gap, bottomGap, strip, tableWanted;
    int besideLowest;  // the chart's and the phase portrait's body beside the bobs, at the least
};

// The chart top left, the phase portrait top right, the numbers across the bottom.
Layout besideBobs(int width, int height, const Measures& m)
{
    Layout l;
    l.besideBobs = true;
    const int inner = std::max(width - 2 * m.margin, 1);
    for (Place* p : {&l.chart, &l.phase, &l.table})
        p->strip = m.strip;

    // The numbers across the bottom, as high as their rows need up to a little over half the
    // window and never so high that the panels above lose their least.
    const int aboveLeast = top + m.strip + m.besideLowest + m.gap;
    const int tableLimit =
        std::max(std::min(share(height, 0.56), height - m.bottomGap - aboveLeast) - m.strip, minimumBody);
    const int tableBody = std::clamp(m.tableWanted, minimumBody, tableLimit);
    l.table.frame = {m.margin, std::max(height - m.bottomGap - m.strip - tableBody, 0), inner, m.strip + tableBody};

    // The chart and the phase portrait share the band above, the bobs swinging between them.
    const int band = l.table.frame.top - m.gap - top;
    const int body = std::max(band - m.strip, minimumBody);
    l.chart.frame = {m.margin, top, share(width, 0.385), m.strip + body};
    const int phaseWidth = share(width, 0.29);
    l.phase.frame = {width - m.margin - phaseWidth, top, phaseWidth, m.strip + body};
    // between the frames, which run a pixel outside the panels
    l.bobs = {l.chart.frame.right() + 1, 0, l.phase.frame.left - l.chart.frame.right() - 2, l.table.frame.top - 1};
    return l;
}

// The bobs in the upper part of the window, the panels below them one above the other.
Layout belowBobs(int width, int height, const Measures& m, const TextStyle& style, PanelsShown shown)
{
    Layout l;
    const int inner = std::max(width - 2 * m.margin, 1);
    l.bobs = {0, 0, width, share(height, bobsReach)};
    const int roomTop = l.bobs.bottom() + m.gap;
    const int room = std::max(height - m.bottomGap - roomTop, m.strip + minimumBody);

    std::vector<Place*> wanted;
    switch (shown) {
    case PanelsShown::chart: wanted = {&l.chart}; break;
    case PanelsShown::phase: wanted = {&l.phase}; break;
    case PanelsShown::numbers: wanted = {&l.table}; break;
    case PanelsShown::all: {
        wanted = {&l.chart, &l.table, &l.phase};
        const int lowest = m.strip + style.whole(stackedLowest);
        int fit = 1;
        while (fit < 3 && (fit + 1) * lowest + fit * m.gap <= room)
            ++fit;
        wanted.resize(static_cast<std::size_t>(fit));
        break;
    }
    }
    // top down as beside the bobs: the chart, the phase portrait, the numbers at the bottom
    std::vector<Place*> order;
    for (Place* p : {&l.chart, &l.phase, &l.table}) {
        p->strip = m.strip;
        p->shown = std::find(wanted.begin(), wanted.end(), p) != wanted.end();
        if (p->shown)
            order.push_back(p);
    }

    // The numbers take no more than their rows want; the others share what is left alike.
    const int count = static_cast<int>(order.size());
    const int spare = room - (count - 1) * m.gap;
    int tableHeight = 0;
    if (l.table.shown)
        tableHeight = std::min(m.strip + std::max(m.tableWanted, minimumBody), spare / count);
    const int others = count - (l.table.shown ? 1 : 0);
    const int otherHeight = others > 0 ? (spare - tableHeight) / others : 0;
    int y = roomTop;
    for (Place* p : order) {
        const int h = p == &l.table ? tableHeight : otherHeight;
        p->frame = {m.margin, y, inner, h};
        y += h + m.gap;
    }
    // the numbers sit at the bottom, as beside the bobs
    if (l.table.shown)
        l.table.frame.top = std::max(height - m.bottomGap - tableHeight, l.table.frame.top);
    return l;
}

}  // namespace

Layout layout(int windowWidth, int windowHeight, const TextStyle& style, int tableRows, PanelsShown shown)
{
    const Measures m{style.whole(10.0f), style.whole(8.0f), style.whole(6.0f), style.strip,
                     tablerows::bodyWanted(style, std::max(tableRows, 1)), style.whole(besideLowest)};
    if (shown == PanelsShown::all && windowWidth >= windowHeight) {
        const Layout beside = besideBobs(windowWidth, windowHeight, m);
        // the numbers with all their rows, or two and the line that counts the others
        const int tableLeast = std::min(m.tableWanted, tablerows::bodyWanted(style, 3));
        const bool roomy = beside.chart.frame.width >= style.px(chartNarrowest) &&
                           beside.phase.frame.width >= style.px(phaseNarrowest) &&
                           beside.chart.frame.height - m.strip >= m.besideLowest &&
                           beside.table.frame.height - m.strip >= tableLeast;
        if (roomy)
            return beside;
    }
    return belowBobs(windowWidth, windowHeight, m, style, shown);
}

PanelRect rescaled(const PanelRect& placed, int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    PanelRect r = placed;
    r.left = proportional(placed.left, placed.width, oldWidth, newWidth);
    r.top = proportional(placed.top, placed.height, oldHeight, newHeight);
    return r;
}

}  // namespace panellayout
