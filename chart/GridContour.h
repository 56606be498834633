#pragma once
#include <cstddef>
#include <vector>

// The set where a function of the plane is <= 0, from its values on a grid, without drawing: the
// cells that lie inside (for a fill) and the boundary where the function crosses 0 (for an
// outline), in grid units from the top-left node. The study tool's stability plot and the lab's
// stability panel draw regions |R(z)| <= 1 with it, from log |R| on a grid.
//
// Inside cells: those whose four corners sum to <= 0, gathered into runs along each row.
// Boundary: marching squares. In each cell whose corners lie on both sides of 0, the segments
// between the crossings of its edges, each placed by linear interpolation between the corners'
// values; a saddle (corners alternating) is cut as its centre, the mean of the four, says.
namespace chart {

struct GridValues {
    int columns = 0;  // cells across; columns + 1 nodes
    int rows = 0;     // cells down; rows + 1 nodes
    std::vector<double> values;  // (rows + 1) x (columns + 1) nodes, row by row from the top

    double at(int column, int row) const
    {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns + 1) +
                      static_cast<std::size_t>(column)];
    }
};

// Cells first .. first + count - 1 of a row, all inside.
struct CellRun {
    int row = 0;
    int first = 0;
    int count = 0;
};

// A piece of the boundary, in grid units: x across from the left node, y down from the top one.
struct GridSegment {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

std::vector<CellRun> insideRuns(const GridValues& grid);
std::vector<GridSegment> boundarySegments(const GridValues& grid);

}  // namespace chart
