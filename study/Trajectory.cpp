#include "study/Trajectory.h"

#include <cmath>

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

Energies energiesOf(const PendulumState& s, const PendulumParams& p, double mass)
{
    const double potential = potentialEnergy(std::cos(s.angle) * p.length, p, mass);
    const double kinetic = kineticEnergy(s.angularVelocity, p, mass);
    return {potential, kinetic, potential + kinetic};
}
