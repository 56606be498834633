#pragma once
#include "study/StudyOptions.h"

// pendulum-study run: one method from the start angle, with a summary on standard output and,
// with --csv, every step as a CSV row. Returns the exit status.
int runCommand(const RunOptions& options);
