#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct RunOptions {
    std::vector<Method> methods{Method::Euler};  // one after the other, each from the start
    ModelOptions model;
    SteppingOptions stepping;
    std::string csv;  // "" none, "-" the results' stream, else a file
};

// pendulum-study run: each method from the start in turn, with a summary each and, with --csv,
// every step as the CSV of a run (output/TrajectoryCsv.h), the methods' rows one after the other
// as the lab exports them. Returns the exit status.
int runCommand(const RunOptions& options, const CommandOutput& io);
SubCommand defineRunCommand(CLI::App& parent);
