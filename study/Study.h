#pragma once
#include "study/StudyCommand.h"

// pendulum-study as a library: reads the command line, runs the sub-command it names and returns
// the exit status (0, 1 when a run failed, 2 after a usage error). Results, help and version go to
// io.out; usage errors and failures to io.err, one line naming the option or the file, then for a
// usage error a hint where the usage is described. The program passes its standard streams; tests
// call it in-process with files of their own.
int runStudy(int argc, const char* const* argv, const CommandOutput& io);
