#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct WorkOptions {
    std::vector<Method> methods;
    ModelOptions model;
    Ladder ladder;
    double target = 1e-6;  // the error for which the cheapest method is named
    std::string svg;
};

// pendulum-study work: per method the global error at T against the force evaluations it took
// (Newton's and rejected trial steps' included), over halved steps (tolerances for the adaptive
// method), as tables and a log-log plot: which method is cheapest for a given accuracy. Returns
// the exit status.
int workCommand(const WorkOptions& options, const CommandOutput& io);
SubCommand defineWorkCommand(CLI::App& parent);
