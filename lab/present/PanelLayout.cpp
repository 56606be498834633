#include "lab/present/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace panellayout {

namespace {

constexpr int minimumBody = 40;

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

}  // namespace

Layout layout(int windowWidth, int windowHeight, int bodyWanted)
{
    Layout l;
    const int inner = std::max(windowWidth - 2 * margin, 1);

    // The numbers across the bottom, as high as their rows need up to a little over half the
    // window: the panels above keep a usable height on a 640 x 480 screen.
    const int tableLimit = std::max(share(windowHeight, 0.56) - titleStripHeight, minimumBody);
    const int tableBody = std::clamp(bodyWanted, minimumBody, tableLimit);
    l.table.width = inner;
    l.table.height = titleStripHeight + tableBody;
    l.table.left = margin;
    l.table.top = std::max(windowHeight - bottomGap - l.table.height, 0);

    // The chart and the phase portrait share the band above, the bobs swinging between them.
    const int band = l.table.top - gap - top;
    const int body = std::max(band - titleStripHeight, minimumBody);
    l.chart = {margin, top, share(windowWidth, 0.385), titleStripHeight + body};
    const int phaseWidth = share(windowWidth, 0.29);
    l.phase = {windowWidth - margin - phaseWidth, top, phaseWidth, titleStripHeight + body};
    return l;
}

PanelRect rescaled(const PanelRect& placed, int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    PanelRect r = placed;
    r.left = proportional(placed.left, placed.width, oldWidth, newWidth);
    r.top = proportional(placed.top, placed.height, oldHeight, newHeight);
    return r;
}

}  // namespace panellayout
