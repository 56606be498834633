/*
 * Writes the Poincaré section as CSV: a header, then one row per kept point, in order, for each
 * shown method and, when it is shown, the reference. Drive periods are numbered from
 * section.firstKept().
 */
#include "lab/present/SectionExport.h"

#include "lab/model/LabModel.h"
#include "pendulum/Angles.h"

#include <vector>

namespace sectionexport {

long write(std::FILE* out, const LabModel& model)
{
    const Ensemble& runs = model.ensemble();
    const PoincareSection& section = runs.section();
    const PendulumParams& p = runs.params();
    std::fprintf(out, "t,method,k,theta,omega,g,L,damping,drive_amplitude,drive_frequency\n");
    long rows = 0;
    auto series = [&](int index, const char* name) {
        const std::vector<PendulumState> points = section.inOrder(index);
        long k = section.firstKept();
        for (const PendulumState& s : points) {
            // %.17g prints each double with enough digits to read back exactly; t is k whole drive
            // periods.
            std::fprintf(out, "%.17g,%s,%ld,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                         static_cast<double>(k) * section.period(), name, k, wrapTheta(s.angle), s.angularVelocity,
                         p.gravity, p.length, p.damping, p.driveAmplitude, p.driveFrequency);
            ++k;
            ++rows;
        }
    };
    for (Method m : model.shownMethods())
        series(m.index(), methodInfo(m).name);
    // The reference's series is stored at index runs.methods(), after those of the methods.
    if (model.settings().truthShown)
        series(runs.methods(), runs.truthName());
    return rows;
}

}  // namespace sectionexport
