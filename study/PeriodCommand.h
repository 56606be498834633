#pragma once
#include "study/StudyOptions.h"

// pendulum-study period: per start angle the period measured from turning points (of a method's
// run, or of the exact motion sampled at the same steps), the exact period and the small-angle one,
// and their ratios; --svg plots them against the start angle. Returns the exit status.
int periodCommand(const PeriodOptions& options);
