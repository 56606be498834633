/*
 * Writes the lab's record through TrajectoryCsv. The method rows come first, for the shown methods
 * in turn, and the true motion's rows follow when the settings show it.
 */
#include "lab/present/CsvExport.h"

#include "lab/model/LabModel.h"
#include "output/TrajectoryCsv.h"

namespace csvexport {

long write(std::FILE* out, const LabModel& model)
{
    const Ensemble& runs = model.ensemble();
    TrajectoryCsv csv(out, {runs.params(), model.mass(), model.startAmplitude(), model.tolerance()});
    csv.writeHeader();
    const Recording& record = runs.recording();
    // a run that stopped ends at its last finite state
    for (Method m : model.shownMethods())
        for (size_t i = 0; i < record.size() && record.time(i) <= runs.lastTime(m); ++i)
            csv.row(record.time(i), methodInfo(m).name, record.stepSize(i), record.state(i, m.index()), record.truth(i));
    // The truth's rows pass the truth as both state and reference, so their errors come out zero;
    // they run over the whole record, with no stop time.
    if (model.settings().truthShown)
        for (size_t i = 0; i < record.size(); ++i)
            csv.row(record.time(i), runs.truthName(), record.stepSize(i), record.truth(i), record.truth(i));
    return csv.rows();
}

}  // namespace csvexport
