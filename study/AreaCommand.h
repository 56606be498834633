#pragma once
#include "study/StudyCommand.h"
#include "study/StudyOptions.h"

#include <string>
#include <vector>

struct AreaOptions {
    std::vector<Method> methods;
    ModelOptions model;
    SteppingOptions stepping;
    std::string svg;
};

// pendulum-study area: per method the running product of its steps' Jacobian determinants, the
// factor by which it has changed an infinitesimal area of phase space around the trajectory (the
// exact flow keeps 1; with friction it shrinks as e^(-b t), and every factor is shown divided by
// that). A table over time, then one line `area <method> <factor>` per method; --svg plots the
// factors against time. Returns the exit status.
int areaCommand(const AreaOptions& options, const CommandOutput& io);
SubCommand defineAreaCommand(CLI::App& parent);
