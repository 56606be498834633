// pendulum-study: measures the pendulum's integrators without a window. See --help.
#include "output/OutputFile.h"
#include "study/AreaCommand.h"
#include "study/CommandLine.h"
#include "study/ConvergenceCommand.h"
#include "study/DriftCommand.h"
#include "study/PeriodCommand.h"
#include "study/RunCommand.h"
#include "study/WorkCommand.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // A reader that goes away (`| head`) is a write error to report, not a signal to die of.
    std::signal(SIGPIPE, SIG_IGN);
    const Request request = parseCommandLine(argc, argv);
    switch (request.command) {
    case Request::Command::Run: return runCommand(request.run);
    case Request::Command::Drift: return driftCommand(request.drift);
    case Request::Command::Convergence: return convergenceCommand(request.convergence);
    case Request::Command::Period: return periodCommand(request.period);
    case Request::Command::Area: return areaCommand(request.area);
    case Request::Command::Work: return workCommand(request.work);
    case Request::Command::Finished: break;
    }
    // Help and version went to standard output.
    const std::string lost = finishStandardOutput();
    if (request.exitStatus == 0 && !lost.empty()) {
        std::fprintf(stderr, "pendulum-study: cannot write to standard output: %s\n", lost.c_str());
        return 1;
    }
    return request.exitStatus;
}
