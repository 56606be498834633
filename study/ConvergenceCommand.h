#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct ConvergenceOptions {
    std::vector<Method> methods;
    ModelOptions model;
    Ladder ladder;
    std::string svg;
};

// pendulum-study convergence: per method the global error |theta(T) - theta_exact(T)| for the
// steps h0, h0/2, ..., and the order fitted to it (dopri5: its error against its tolerance);
// --svg draws it on log-log axes. Returns the exit status.
int convergenceCommand(const ConvergenceOptions& options, const CommandOutput& io);
SubCommand defineConvergenceCommand(CLI::App& parent);
