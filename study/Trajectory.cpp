/*
 * Steps a MethodRun through its output steps and hands each state to the visitor. walkSteps
 * differs only for the adaptive method, which reports its own accepted steps.
 */
#include "study/Trajectory.h"

void walk(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop)
{
    for (long i = 0; i < outputSteps && !run.stopped() && !(stop && stop()); ++i) {
        run.step();
        // A step that blows up is not visited.
        if (!run.stopped())
            visit(run.time(), run.state());
    }
}

void walkSteps(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop)
{
    if (!run.info().adaptive) {
        walk(run, outputSteps, visit, stop);
        return;
    }
    for (long i = 0; i < outputSteps && !run.stopped() && !(stop && stop()); ++i)
        run.step(visit);
}
