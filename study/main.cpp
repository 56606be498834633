// pendulum-study: measures the pendulum's integrators without a window. See --help.
#include "study/AreaCommand.h"
#include "study/CommandLine.h"
#include "study/ConvergenceCommand.h"
#include "study/DriftCommand.h"
#include "study/PeriodCommand.h"
#include "study/RunCommand.h"
#include "study/WorkCommand.h"

int main(int argc, char** argv)
{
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
    return request.exitStatus;
}
