#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct DriftOptions {
    std::vector<Method> methods;
    ModelOptions model;
    SteppingOptions stepping;
    std::string svg;
};

// pendulum-study drift: per method the energy at the start and the end of a long run, the relative
// drift, the band the relative error stays in, and whether it is bounded or trending; --svg plots
// it. With friction or a drive the energy is measured against the reference's at the same time.
// Returns the exit status.
int driftCommand(const DriftOptions& options, const CommandOutput& io);
SubCommand defineDriftCommand(CLI::App& parent);
