#include "lab/present/CsvExport.h"

#include "lab/model/LabState.h"
#include "output/TrajectoryCsv.h"

#include <vector>

namespace csvexport {

long write(std::FILE* out, const LabState& state)
{
    TrajectoryCsv csv(out, {state.params(), state.mass(), state.startAmplitude(), state.tolerance()});
    csv.writeHeader();
    const auto& samples = state.recording().samples();
    std::vector<PendulumState> truth;  // the exact motion or the reference, as the screen has it
    truth.reserve(samples.size());
    for (const LabSample& s : samples)
        truth.push_back(state.exactAt(s.time));

    for (Method m : state.shownMethods()) {
        const int k = LabState::index(m);
        for (size_t i = 0; i < samples.size(); ++i)
            csv.row(samples[i].time, methodInfo(m).name, samples[i].stepSize, samples[i].states[k], truth[i]);
    }
    if (state.exactShown())
        for (size_t i = 0; i < samples.size(); ++i)
            csv.row(samples[i].time, state.exactName(), samples[i].stepSize, truth[i], truth[i]);
    return csv.rows();
}

}  // namespace csvexport
