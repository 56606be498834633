#pragma once
#include "study/StudyOptions.h"

// pendulum-study drift: per method the energy at the start and the end of a long run, the relative
// drift, the band the relative error stays in, and whether it is bounded or trending; --svg plots
// it. Returns the exit status.
int driftCommand(const DriftOptions& options);
