#pragma once
#include "study/StudyOptions.h"

// pendulum-study convergence: per method the global error |theta(T) - theta_exact(T)| for the
// steps h0, h0/2, ..., and the order fitted to it (dopri5: its error against its tolerance);
// --svg draws it on log-log axes. Returns the exit status.
int convergenceCommand(const ConvergenceOptions& options);
