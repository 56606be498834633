#pragma once
#include "lab/present/TableColumns.h"
#include "pendulum/MethodLooks.h"

#include <array>
#include <string>
#include <vector>

class LabModel;

// The numbers table's rows as they read, without GL: one per shown method, then the exact motion's
// (the reference's with friction or the drive) when it is shown, each with its look for the swatch
// and a cell per column of TableColumns.h.
//
// The period is measured from the turning points (or, once a run goes over the top, its time per
// turn) for the methods and, with friction or the drive, for the reference alike; without them the
// exact motion's is the exact period. The area is the factor by which the run has changed phase
// space's area, taken from its logarithm; with friction, against the exact flow's e^(-b t), so the
// exact motion's row reads 1 and no cell underflows.
namespace tablecells {

struct Row {
    std::string name;
    MethodLook look;
    bool truth = false;  // the exact motion's or the reference's row
    std::array<std::string, tablecolumns::count> cells;
    std::string stopped;  // why the run stopped (it blew up), said across its cells
};

std::vector<Row> rows(const LabModel& model);

}  // namespace tablecells
