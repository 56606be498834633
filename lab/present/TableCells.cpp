#include "lab/present/TableCells.h"

#include "lab/model/LabModel.h"
#include "lab/present/TableNumbers.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tablecells {
namespace {

using tablenumbers::fixed;

std::string errorText(double v, double scale)
{
    return tablenumbers::signedScientific(v, 3, tablenumbers::roundoff * std::max(1.0, scale));
}

// The area factor: ten significant digits, so that a symplectic method's 1 and a slow drift's
// 1.000740822 tell apart; small factors in scientific notation, to keep the column's width.
std::string tenDigits(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(v) < 0.01 ? "%.6e" : "%.10g", v);
    return text;
}

}  // namespace

std::vector<Row> rows(const LabModel& model)
{
    const Ensemble& state = model.ensemble();
    const PendulumState exact = state.truthState();
    std::vector<Row> all;
    for (Method m : model.shownMethods()) {
        const MethodInfo& info = methodInfo(m);
        Row row;
        row.colour = info.colour;
        row.name = info.name;
        row.title = info.title;
        if (state.run(m).stopped()) {
            row.stopped = state.run(m).stopMessage();
            all.push_back(row);
            continue;
        }
        const PendulumState& s = state.state(m);
        std::string period = "-";
        if (state.rotates(m))
            period = state.timePerTurn(m) > 0.0 ? fixed(state.timePerTurn(m), 4) + "/turn" : std::string("rotates");
        else if (state.measuredPeriod(m) > 0.0)
            period = fixed(state.measuredPeriod(m), 4);
        row.cells = {
            fixed(wrapTheta(s.angle), 4),
            fixed(s.angularVelocity, 4),
            fixed(state.energy(s), 4),
            errorText(state.relativeError(s), 1.0),
            errorText(wrapAngleDifference(s.angle - exact.angle), std::fabs(s.angle)),
            period,
            tenDigits(state.areaFactor(m)),
        };
        all.push_back(row);
    }
    if (model.settings().truthShown) {
        Row row;
        row.colour = exactMotionColour;
        row.name = state.truthName();
        row.title = state.usesReference() ? "Reference" : "Exact motion";
        row.truth = true;
        row.cells = {
            fixed(wrapTheta(exact.angle), 4),
            fixed(exact.angularVelocity, 4),
            fixed(state.energy(exact), 4),
            errorText(state.relativeError(exact), 1.0),
            errorText(0.0, std::fabs(exact.angle)),
            state.usesReference() ? "-" : fixed(state.exactPeriod(), 4),
            tenDigits(state.exactAreaFactor()),
        };
        all.push_back(row);
    }
    return all;
}

}  // namespace tablecells
