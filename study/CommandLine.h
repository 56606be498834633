#pragma once
#include "study/AreaCommand.h"
#include "study/StudyOptions.h"
#include "study/WorkCommand.h"

// The command line: CLI11 reads the words, the checks here turn them into options with units and
// limits. Help and version go to standard output; a usage error is one line naming the option and
// what is wrong, then a hint where the usage is described, on standard error.

struct Request {
    enum class Command { Run, Drift, Convergence, Period, Area, Work, Finished };
    Command command = Command::Finished;
    int exitStatus = 0;  // for Finished: 0 after help or version, 2 after a usage error
    RunOptions run;
    DriftOptions drift;
    ConvergenceOptions convergence;
    PeriodOptions period;
    AreaOptions area;
    WorkOptions work;
};

Request parseCommandLine(int argc, const char* const* argv);
