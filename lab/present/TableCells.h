#pragma once
#include "lab/present/TableColumns.h"

#include <array>
#include <string>
#include <vector>

class LabModel;

// The numbers table's rows as text, without GL: one per method shown, in the methods' order, and
// one for the exact motion (or the reference) when it is shown, each value written as its column
// writes it (the formats of TableNumbers). The lab's panel draws these texts and the page lists
// them in a table of its own, so the two always say the same.
namespace tablecells {

struct Row {
    unsigned colour = 0;  // 0xRRGGBB, the method's
    std::string name;     // the method's name, or the truth's ("exact", "reference")
    std::string title;    // as the table shows it
    bool truth = false;   // the exact motion's or the reference's row (its swatch an outline)
    std::string stopped;  // why its run stopped ("blew up at t = ..."), "" while it runs
    // Left to right as tablecolumns::columns; all "" when the run stopped (its numbers mean
    // nothing any more).
    std::array<std::string, tablecolumns::count> cells;
};

std::vector<Row> rows(const LabModel& model);

}  // namespace tablecells
