// pendulum-study: measures the pendulum's integrators without a window. See --help.
#include "output/OutputFile.h"
#include "study/Study.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    // A reader that goes away (`| head`) is a write error to report, not a signal to die of.
    std::signal(SIGPIPE, SIG_IGN);
    // Standard output through the one writer, which keeps the reason of a failed write.
    OutputFile console("-");
    if (!console.open()) {
        std::fprintf(stderr, "pendulum-study: %s\n", console.error().c_str());
        return 1;
    }
    // A long run shows its progress where someone watches: on a terminal.
    const int status = runStudy(argc, argv, {console.stream(), stderr, isatty(STDERR_FILENO) == 1});
    // A sub-command that stopped because its results could not be written leaves the saying to
    // this one line.
    if (!console.commit()) {
        std::fprintf(stderr, "pendulum-study: %s\n", console.error().c_str());
        return 1;
    }
    return status;
}
