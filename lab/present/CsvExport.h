#pragma once
#include <cstdio>

class LabState;

// The recorded series as the trajectory CSV both programs write (output/TrajectoryCsv.h): one row
// per recorded output step per shown method (methods one after the other, each from t = 0), then
// the exact motion's rows when it is shown.
namespace csvexport {

// Writes the header and every row; returns the number of rows (without the header).
long write(std::FILE* out, const LabState& state);

}  // namespace csvexport
