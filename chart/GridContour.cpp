/*
 * Finds, from node values on a grid, the cells whose four corners sum to at most 0 (gathered into
 * runs along each row) and the marching-squares segments where the values cross 0, both in grid
 * units from the top-left node. Both functions return nothing when the grid has no cells or fewer
 * values than (columns + 1) × (rows + 1) nodes, and they share no state.
 */
#include "chart/GridContour.h"

#include <cstddef>

namespace chart {

std::vector<CellRun> insideRuns(const GridValues& grid)
{
    std::vector<CellRun> runs;
    if (grid.columns < 1 || grid.rows < 1 ||
        grid.values.size() < static_cast<std::size_t>(grid.columns + 1) * static_cast<std::size_t>(grid.rows + 1))
        return runs;
    for (int j = 0; j < grid.rows; ++j) {
        int start = -1;
        // The loop runs one step past the last cell, which counts as outside, so a run reaching
        // the right edge is closed like any other; e.g. with 4 columns and cells 2 and 3 inside, i
        // = 4 pushes {j, 2, 2}.
        for (int i = 0; i <= grid.columns; ++i) {
            const bool inside = i < grid.columns &&
                                grid.at(i, j) + grid.at(i + 1, j) + grid.at(i, j + 1) + grid.at(i + 1, j + 1) <= 0.0;
            if (inside && start < 0)
                start = i;
            if (!inside && start >= 0) {
                runs.push_back({j, start, i - start});
                start = -1;
            }
        }
    }
    return runs;
}

std::vector<GridSegment> boundarySegments(const GridValues& grid)
{
    std::vector<GridSegment> segments;
    if (grid.columns < 1 || grid.rows < 1 ||
        grid.values.size() < static_cast<std::size_t>(grid.columns + 1) * static_cast<std::size_t>(grid.rows + 1))
        return segments;
    struct Cut {
        double x, y;
    };
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i) {
            const double a = grid.at(i, j), b = grid.at(i + 1, j), c = grid.at(i + 1, j + 1), e = grid.at(i, j + 1);
            Cut cuts[4];
            int n = 0;
            const auto cross = [&](double p, double q, double x0, double y0, double dx, double dy) {
                // An edge is cut only where its ends lie on opposite sides of 0, with 0 itself
                // counted as inside; t = p / (p - q) is where the straight line between the two
                // values meets 0, e.g. p = -1, q = 3 gives t = 0.25.
                if ((p <= 0.0) != (q <= 0.0)) {
                    const double t = p / (p - q);
                    cuts[n++] = {i + x0 + t * dx, j + y0 + t * dy};
                }
            };
            // Cuts are collected in the order top, right, bottom, left, which the saddle pairing
            // below relies on; the bottom and left edges run from e and a, so t is measured from
            // the left and top nodes.
            cross(a, b, 0, 0, 1, 0);  // top
            cross(b, c, 1, 0, 0, 1);  // right
            cross(e, c, 0, 1, 1, 0);  // bottom
            cross(a, e, 0, 0, 0, 1);  // left
            const auto segment = [&](const Cut& p, const Cut& q) { segments.push_back({p.x, p.y, q.x, q.y}); };
            // Four edges around a closed cell change side an even number of times, so n is 0, 2 or
            // 4; with 0 the cell lies wholly on one side and adds nothing.
            if (n == 2) {
                segment(cuts[0], cuts[1]);
            } else if (n == 4) {
                // a saddle: the centre decides which corners are cut off
                const bool centreLikeA = ((a + b + c + e) <= 0.0) == (a <= 0.0);
                if (centreLikeA) {
                    segment(cuts[0], cuts[1]);
                    segment(cuts[2], cuts[3]);
                } else {
                    segment(cuts[0], cuts[3]);
                    segment(cuts[1], cuts[2]);
                }
            }
        }
    return segments;
}

}  // namespace chart
