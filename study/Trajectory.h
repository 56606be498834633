#pragma once
#include "pendulum/MethodRun.h"

#include <functional>

// A method's run as the rows the reports are made of.
using RowVisitor = std::function<void(double t, const PendulumState& s)>;

// The state after each output step of h, for every method alike (dopri5's read from its
// continuous extension between its own steps): the drift table and its plot and the period see
// these. `stop`, when given, is asked before every output step: true ends the walk there (its rows
// can no longer be written, say); it is also where a caller counts its progress. A run that blows
// up ends it too (MethodRun::stopped), after its last finite state.
void walk(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop = {});

// The steps the method itself takes over the same output steps, as run's CSV has them: the
// fixed-step methods' steps of h, dopri5's accepted steps at their own times (the last of them
// reaching to or past the last output time).
void walkSteps(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop = {});
