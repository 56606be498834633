#include "lab/present/TableRows.h"

#include <algorithm>
#include <cmath>

namespace tablerows {

namespace {

// The status lines and the headings, above the rows.
constexpr int linesAbove = statusLines + 1;
// A row's baseline may reach this far into the message's room: its descenders still clear the
// message's capitals.
constexpr float slack = 8.0f;

}  // namespace

int bodyWanted(const TextStyle& style, int rows)
{
    return static_cast<int>(std::lround(static_cast<float>(style.line * (linesAbove + std::max(rows, 0))) +
                                        style.px(headingGap) + style.px(messageRoom)));
}

Fit fit(const TextStyle& style, int bodyHeight, int rows, int first)
{
    Fit f;
    rows = std::max(rows, 0);
    const float room = static_cast<float>(bodyHeight) - style.px(headingGap) - style.px(messageRoom) + style.px(slack);
    const float full = static_cast<float>(style.line);
    // every row, closed up to seven eighths of a line at most
    const float closed = room / static_cast<float>(linesAbove + rows);
    if (closed >= full * 0.875f) {
        f.line = std::min(closed, full);
        f.shown = rows;
        return f;
    }
    f.line = full;
    const int slots = std::max(static_cast<int>(std::floor(room / full)) - linesAbove, 0);
    f.shown = std::max(slots - 1, 0);
    f.countLine = slots > 0;
    f.first = std::clamp(first, 0, rows - f.shown);
    f.above = f.first;
    f.below = rows - f.first - f.shown;
    return f;
}

std::string countText(const Fit& fit)
{
    const auto rows = [](int n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
    if (fit.above == 0)
        return std::to_string(fit.below) + " more" + (fit.below == 1 ? " row" : " rows") + " (wheel)";
    if (fit.below == 0)
        return rows(fit.above) + " above (wheel)";
    return rows(fit.above) + " above, " + std::to_string(fit.below) + " below (wheel)";
}

}  // namespace tablerows
