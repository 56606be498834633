#pragma once
#include "pendulum/MethodRun.h"

#include <functional>

// A method's run as the rows every report is made of: the state after each output step of h for
// the fixed-step methods, after each accepted step for dopri5 (whose last step of every output
// step lands on the multiple of h). The CSV, the drift table and its plot all see these rows.
using RowVisitor = std::function<void(double t, const PendulumState& s)>;
// `stop`, when given, is asked after every output step: true ends the walk there (its rows can no
// longer be written, say). A run that blows up ends it too (MethodRun::stopped).
void walk(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop = {});
