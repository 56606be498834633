#include "study/Trajectory.h"

void walk(MethodRun& run, long outputSteps, const RowVisitor& visit, const std::function<bool()>& stop)
{
    for (long i = 0; i < outputSteps && !run.stopped() && !(stop && stop()); ++i) {
        if (run.info().adaptive) {
            run.step(visit);
        } else {
            run.step();
            if (!run.stopped())
                visit(run.time(), run.state());
        }
    }
}
