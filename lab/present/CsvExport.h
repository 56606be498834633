#pragma once
#include <cstdio>

class LabModel;

// The recorded series as the trajectory CSV both programs write (output/TrajectoryCsv.h): one row
// per recorded output step per shown method (methods one after the other, each from t = 0), then
// the true motion's rows when it is shown, each measured against the true motion's state the
// record holds for that step (what the screen measured against). A method whose run stopped (blew
// up) has rows up to its last finite state only.
namespace csvexport {

// Writes the header and every row; returns the number of rows (without the header).
long write(std::FILE* out, const LabModel& model);

}  // namespace csvexport
