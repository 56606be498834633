#include "chart/LegendLayout.h"

#include <algorithm>

namespace chart {

LegendLayout arrangeLegend(const std::vector<LegendTitle>& titles, const std::vector<LegendArrangement>& arrangements,
                           float left, float right, float height, const TextWidth& width)
{
    LegendLayout use;
    for (const LegendArrangement& a : arrangements) {
        use = LegendLayout{a, {}, 0};
        use.columnX.assign(1, left + 10.0f);
        for (int c = 0; c < a.columns; ++c) {
            int widest = 0;
            for (size_t i = static_cast<size_t>(c); i < titles.size(); i += static_cast<size_t>(a.columns))
                widest = std::max(widest, width(a.face, use.titleOf(titles[i])));
            use.columnX.push_back(use.columnX.back() + legendSwatch + static_cast<float>(widest) + legendGap);
        }
        use.rows = (static_cast<int>(titles.size()) + a.columns - 1) / a.columns;
        if (use.columnX.back() - legendGap <= right - 4.0f && use.height() <= height / 2.0f)
            break;
    }
    return use;
}

}  // namespace chart
