/*
 * Writes the recording as CSV. It computes the exact angle at each sample time once, then writes
 * all rows of each shown method in turn, then the exact motion's rows.
 */
#include "lab/CsvExport.h"

#include "lab/LabState.h"
#include "output/TrajectoryCsv.h"

#include <vector>

namespace csvexport {

long write(std::FILE* out, const LabState& state)
{
    TrajectoryCsv csv(out, {state.params(), state.mass(), state.startAmplitude(), state.tolerance()});
    csv.writeHeader();
    const auto& samples = state.recording().samples();
    std::vector<double> exactTheta;
    // Each method's theta_error column reuses these angles, so the exact motion is evaluated once
    // per sample, not once per method.
    exactTheta.reserve(samples.size());
    for (const LabSample& s : samples)
        exactTheta.push_back(state.exactAt(s.time).angle);

    for (Method m : state.shownMethods()) {
        const int k = LabState::index(m);
        for (size_t i = 0; i < samples.size(); ++i)
            csv.row(samples[i].time, methodInfo(m).name, samples[i].stepSize, samples[i].states[k],
                    exactTheta[i]);
    }
    // The exact rows reuse each sample's recorded step size and time.
    if (state.exactShown())
        for (size_t i = 0; i < samples.size(); ++i)
            csv.row(samples[i].time, state.exactName(), samples[i].stepSize, state.exactAt(samples[i].time),
                    exactTheta[i]);
    return csv.rows();
}

}  // namespace csvexport
