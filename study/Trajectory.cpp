#include "study/Trajectory.h"

void walk(MethodRun& run, long outputSteps, const RowVisitor& visit)
{
    for (long i = 0; i < outputSteps; ++i) {
        if (run.info().adaptive) {
            run.step(visit);
        } else {
            run.step();
            visit(run.time(), run.state());
        }
    }
}
