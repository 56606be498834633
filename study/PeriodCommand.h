#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct PeriodOptions {
    std::vector<double> amplitudes{10.0, 45.0, 90.0, 135.0, 170.0};  // degrees, on the right
    bool exact = true;  // measure the exact motion itself; else `method`
    Method method = Method::DormandPrince;
    ModelOptions model;  // its amplitude is not used
    double h = defaultModel().stepSize;
    Tolerance tolerance = defaultModel().tolerance;
    std::string svg;
};

// pendulum-study period: per amplitude the period measured from turning points (of a method's run,
// or of the exact motion sampled at the same steps), the exact period and the small-angle one, and
// their ratios; --svg plots them against the amplitude. Returns the exit status.
int periodCommand(const PeriodOptions& options, const CommandOutput& io);
SubCommand definePeriodCommand(CLI::App& parent);
