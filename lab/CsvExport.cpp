#include "lab/CsvExport.h"

#include "lab/LabState.h"

#include <cmath>

namespace csvexport {

const char* const header =
    "t,method,theta,omega,potential,kinetic,total,relative_error,theta_error";

namespace {

void row(std::FILE* out, const LabState& state, double t, const char* method,
         const PendulumState& s, double exactTheta)
{
    const PendulumParams& p = state.params();
    const double potential = potentialEnergy(std::cos(s.angle) * p.length, p, LabState::mass);
    const double kinetic = kineticEnergy(s.angularVelocity, p, LabState::mass);
    const double total = potential + kinetic;
    std::fprintf(out, "%.17g,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", t, method, s.angle,
                 s.angularVelocity, potential, kinetic, total,
                 (total - state.initialEnergy()) / state.initialEnergy(), s.angle - exactTheta);
}

}  // namespace

long write(std::FILE* out, const LabState& state)
{
    std::fprintf(out, "%s\n", header);
    const auto& samples = state.recording().samples();
    std::vector<double> exactTheta;
    exactTheta.reserve(samples.size());
    for (const LabSample& s : samples)
        exactTheta.push_back(state.exactAt(s.time).angle);

    long rows = 0;
    for (Method m : state.shownMethods()) {
        const int k = LabState::index(m);
        for (size_t i = 0; i < samples.size(); ++i) {
            row(out, state, samples[i].time, methodInfo(m).name, samples[i].states[k], exactTheta[i]);
            ++rows;
        }
    }
    if (state.exactShown())
        for (size_t i = 0; i < samples.size(); ++i) {
            row(out, state, samples[i].time, "exact", state.exactAt(samples[i].time), exactTheta[i]);
            ++rows;
        }
    return rows;
}

}  // namespace csvexport
