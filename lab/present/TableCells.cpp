/*
 * Builds the numbers table's rows: each shown method is paired by index with its look and gets
 * either a stopped row with the run's message or a full row written by row; the exact motion's or
 * reference's row comes last when truthShown is set.
 */
#include "lab/present/TableCells.h"

#include "lab/model/LabModel.h"
#include "lab/present/TableNumbers.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>

namespace tablecells {

namespace {

using tablenumbers::fixed;

std::string errorText(double v, double scale)
{
    // The round-off floor grows with the scale but never drops below roundoff: at an angle of 3
    // rad a difference under 3e-14 reads "0", and at 0.5 rad one under 1e-14 does.
    return tablenumbers::signedScientific(v, 3, tablenumbers::roundoff * std::max(1.0, scale));
}

std::string periodText(const PeriodMeter& meter)
{
    // A rotating meter shows its time per turn, or "rotates" until a turn has been timed; a
    // swinging one shows its last period, or "-" before one is measured.
    if (meter.rotating())
        return meter.turnTime() > 0.0 ? fixed(meter.turnTime(), 4) + "/turn" : std::string("rotates");
    return meter.lastPeriod() > 0.0 ? fixed(meter.lastPeriod(), 4) : std::string("-");
}

Row row(const std::string& name, const MethodLook& look, bool truth, const Ensemble& runs, const PendulumState& s,
        double thetaError, const std::string& period, const std::string& area)
{
    // The cell order must match tablecolumns::columns, and the trailing empty string leaves
    // stopped blank.
    return {name, look, truth,
            {fixed(wrapTheta(s.angle), 4), fixed(s.angularVelocity, 4), fixed(runs.energy(s), 4),
             errorText(runs.relativeError(s), 1.0), errorText(thetaError, std::fabs(s.angle)), period, area},
            ""};
}

}  // namespace

std::vector<Row> rows(const LabModel& model)
{
    const Ensemble& runs = model.ensemble();
    const PendulumState exact = runs.truthState();
    const std::vector<Method> shown = model.shownMethods();
    const std::vector<MethodLook> looks = looksFor(shown);
    std::vector<Row> out;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Method m = shown[i];
        const MethodRun& run = runs.run(m);
        if (run.stopped()) {
            // The cells stay empty and the message goes in stopped, to be drawn across them.
            Row stopped{methodInfo(m).title, looks[i], false, {}, run.stopMessage()};
            out.push_back(std::move(stopped));
            continue;
        }
        // without friction the same as the factor itself
        const double logArea = run.logAreaFactorRelativeToExactFlow();
        out.push_back(row(methodInfo(m).title, looks[i], false, runs, run.state(),
                          wrapAngleDifference(run.state().angle - exact.angle),
                          periodText(runs.meter(m)), tablenumbers::factorFromLogarithm(logArea, run.areaFactorSign())));
    }
    if (model.settings().truthShown) {
        // the exact flow keeps area; with friction it is the e^(-b t) the methods are measured by
        const std::string period = runs.usesReference() ? periodText(runs.truthPeriods()) : fixed(runs.exactPeriod(), 4);
        out.push_back(row(runs.usesReference() ? "Reference" : "Exact motion", exactMotionLook, true, runs, exact, 0.0,
                          period, tablenumbers::factorFromLogarithm(0.0, 1)));
    }
    return out;
}

}  // namespace tablecells
