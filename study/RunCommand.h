#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>

struct RunOptions {
    Method method = Method::Euler;
    ModelOptions model;
    SteppingOptions stepping;
    std::string csv;  // "" none, "-" the results' stream, else a file
};

// pendulum-study run: one method from the start, with a summary and, with --csv, every step as
// the CSV of a run (output/TrajectoryCsv.h). Returns the exit status.
int runCommand(const RunOptions& options, const CommandOutput& io);
SubCommand defineRunCommand(CLI::App& parent);
