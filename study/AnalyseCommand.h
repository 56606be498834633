#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct AnalyseOptions {
    std::vector<Method> methods;
    ModelOptions model;  // g and L: the pendulum's small swings, lambda = +-i sqrt(g / L)
    double h = defaultModel().stepSize;
    std::string svg;
};

// pendulum-study analyse: what each method's tableau or coefficients say of it (MethodAnalysis.h):
// its order from the order conditions, whether it is symplectic, its stability function and
// intervals, and at the run's g and L the largest step for which small swings stay bounded; it
// ends with three lines a method for scripts, `order <name> <p>`, `symplectic <name> yes|no`,
// `stable-h <name> <seconds>`. --svg draws the stability regions. Returns the exit status.
int analyseCommand(const AnalyseOptions& options, const CommandOutput& io);
SubCommand defineAnalyseCommand(CLI::App& parent);
