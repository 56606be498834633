/*
 * Lays out a legend by trying each arrangement in order: it measures every title with the caller's
 * width function, takes or derives a column count, builds the column edges from 0, and checks
 * whether the legend fits above the plot or at the body's right edge while leaving the plot its
 * room. The first that fits is returned with its edges moved to pixels. markTitles gives each
 * title a mark from the initials of its full title, falling back to the brief title where marks
 * repeat or come out empty.
 */
#include "chart/LegendLayout.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace chart {

namespace {

// Keeps the upper-cased first character of each word split at spaces and hyphens, and keeps whole
// any word that starts with a digit or '('; e.g. "Semi-implicit Euler (RK4)" gives "SIE(RK4)".
std::string initials(const std::string& full)
{
    std::string mark;
    bool wordStart = true;
    bool whole = false;  // inside a word kept whole
    for (char c : full) {
        if (c == ' ' || c == '-') {
            wordStart = true;
            whole = false;
            continue;
        }
        if (wordStart) {
            whole = std::isdigit(static_cast<unsigned char>(c)) || c == '(';
            mark += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            wordStart = false;
        } else if (whole) {
            mark += c;
        }
    }
    return mark;
}

}  // namespace

const std::string& LegendLayout::titleOf(const LegendTitle& t) const
{
    // Any wording other than brief or mark, full among them, falls through to the full title.
    switch (arrangement.wording) {
    case LegendWording::brief: return t.brief;
    case LegendWording::mark: return t.mark;
    case LegendWording::full: break;
    }
    return t.full;
}

LegendLayout arrangeLegend(const std::vector<LegendTitle>& titles, const std::vector<LegendArrangement>& arrangements,
                           const LegendRoom& room, const TextWidth& width)
{
    const float bodyWidth = room.right - room.left, bodyHeight = room.bottom - room.top;
    const int count = static_cast<int>(titles.size());
    for (const LegendArrangement& a : arrangements) {
        LegendLayout use{a, true, {}, 0, room.padding};
        std::vector<int> widths;
        widths.reserve(titles.size());
        for (const LegendTitle& t : titles)
            widths.push_back(width(a.face, use.titleOf(t)));
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        const float lane = bodyWidth - 4.0f - room.inset;  // for the columns, their last gap left out

        int columns = a.columns;
        if (columns <= 0) {
            // columns as wide as the widest title, as many as the lane holds
            const float step = room.swatch + static_cast<float>(widest) + room.gap;
            // The gap is added to the lane because the last column needs none after it; the count
            // is held between 1 and the number of titles. E.g. lane 400, swatch 34, widest 100,
            // gap 14: 414 / 148 = 2.79, so 2 columns.
            columns = std::clamp(static_cast<int>((lane + room.gap) / step), 1, std::max(count, 1));
        }
        use.columnX.assign(1, 0.0f);
        for (int c = 0; c < columns; ++c) {
            int columnWidest = 0;
            for (int i = c; i < count; i += columns)
                columnWidest = a.columns <= 0 ? widest : std::max(columnWidest, widths[static_cast<size_t>(i)]);
            use.columnX.push_back(use.columnX.back() + room.swatch + static_cast<float>(columnWidest) + room.gap);
        }
        // Rounded up: 5 titles in 2 columns need 3 rows.
        use.rows = (count + columns - 1) / columns;
        const float legendWidth = use.columnX.back() - room.gap;

        bool fits = false;
        float x0 = room.left + room.inset;
        if (a.place == LegendPlace::above) {
            // Above the plot the legend must fit the lane, take at most half the body's height and
            // leave at least plotHeight below it.
            fits = legendWidth <= lane && use.height() <= bodyHeight / 2.0f &&
                   bodyHeight - use.height() >= room.plotHeight;
        } else {
            // at the body's right edge, the plot to its left
            x0 = room.right - room.inset - legendWidth;
            // At the right edge, the space to the legend's left less a gap must hold plotWidth,
            // and the legend with its padding must fit the body's height.
            fits = x0 - room.gap - room.left >= room.plotWidth && use.height() + room.padding <= bodyHeight &&
                   bodyHeight >= room.plotHeight;
        }
        if (!fits)
            continue;
        for (float& x : use.columnX)
            x += x0;
        return use;
    }
    return LegendLayout{};
}

void markTitles(std::vector<LegendTitle>& titles)
{
    std::map<std::string, int> seen;
    for (LegendTitle& t : titles) {
        t.mark = initials(t.full);
        ++seen[t.mark];
    }
    // Marks are all counted before any fallback, so every title sharing a mark switches to its
    // brief title, not only the later ones.
    for (LegendTitle& t : titles)
        if (seen[t.mark] > 1 || t.mark.empty())
            t.mark = t.brief;
}

}  // namespace chart
