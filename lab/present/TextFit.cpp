/*
 * Decides which pieces of text fit a width in pixels by greedy passes over widths already
 * measured: columns side by side in order or by priority, pieces flowed onto lines, and the
 * longest wording that fits.
 */
#include "lab/present/TextFit.h"

#include <cstddef>

namespace textfit {

int columnsThatFit(const std::vector<int>& widths, int available)
{
    int used = 0, count = 0;
    for (int w : widths) {
        // The count > 0 test keeps the first column even when it alone is too wide; widths {50,
        // 30, 40} in 100 pixels give 2.
        if (count > 0 && used + w > available)
            break;
        used += w;
        ++count;
    }
    return count;
}

std::vector<bool> columnsKept(const std::vector<int>& widths, const std::vector<int>& priority,
                              int available)
{
    std::vector<bool> kept(widths.size(), false);
    if (widths.empty())
        return kept;
    kept[0] = true;
    int used = widths[0];
    for (int c : priority) {
        // Column 0 is already in, and out-of-range or repeated entries are skipped; a column too
        // wide is passed over, but later narrower ones may still go in.
        if (c <= 0 || c >= static_cast<int>(widths.size()) || kept[static_cast<std::size_t>(c)])
            continue;
        if (used + widths[static_cast<std::size_t>(c)] > available)
            continue;
        used += widths[static_cast<std::size_t>(c)];
        kept[static_cast<std::size_t>(c)] = true;
    }
    return kept;
}

std::vector<int> flow(const std::vector<int>& widths, int available, int lines, int separator,
                      const std::vector<bool>& startsLine)
{
    std::vector<int> on(widths.size(), -1);
    int line = 0, used = 0;
    for (std::size_t i = 0; i < widths.size() && line < lines; ++i) {
        // A forced break needs something already on the line and a line left; otherwise the piece
        // joins the current line.
        if (i < startsLine.size() && startsLine[i] && used > 0 && line + 1 < lines) {
            ++line;
            used = 0;
        }
        const int needed = used == 0 ? widths[i] : used + separator + widths[i];
        if (needed <= available) {
            on[i] = line;
            used = needed;
            continue;
        }
        // the next line, when this one holds something already and there is one left
        if (used > 0 && line + 1 < lines && widths[i] <= available) {
            ++line;
            on[i] = line;
            used = widths[i];
        }
    }
    return on;
}

int firstThatFits(const std::vector<int>& widths, int available)
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (widths[i] <= available)
            return static_cast<int>(i);
    // With none fitting, the last and shortest wording is returned; -1 only for an empty list.
    return widths.empty() ? -1 : static_cast<int>(widths.size()) - 1;
}

}  // namespace textfit
