/*
 * Writes a run's CSV. The constructor works out the energy at the release and formats, once, the
 * parameter columns that end every row; row() then writes the per-state columns in front of them.
 * shortestDecimal gives the parameters and the step their shortest text that reads back the same,
 * while measured values are written with 17 significant digits.
 */
#include "output/TrajectoryCsv.h"

#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string shortestDecimal(double v)
{
    // Never fewer digits than the whole part has, so 30 reads "30" rather than "3e+01".
    int least = 1;
    if (std::isfinite(v) && std::fabs(v) >= 1.0)
        least = std::min(17, static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
    char text[32];
    for (int digits = least; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v)
            break;
    }
    return text;
}

TrajectoryCsv::TrajectoryCsv(std::FILE* out, const CsvRun& run)
    : out(out), run(run),
      e0(swingEnergies({thetaFromAmplitude(run.start), 0.0}, run.params, run.mass).total)
{
    // The order of this list has to match the header's columns g through drive_frequency.
    for (double v : {run.params.gravity, run.params.length, run.mass, run.start.degrees,
                     run.tolerance.relative, run.params.damping, run.params.driveAmplitude,
                     run.params.driveFrequency})
        constants += "," + shortestDecimal(v);
    constants += std::string(",") + trueMotion();
}

const char* TrajectoryCsv::trueMotion() const
{
    return run.params.conservative() ? "exact" : "reference";
}

const char* TrajectoryCsv::header()
{
    return "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,"
           "amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion";
}

void TrajectoryCsv::writeHeader()
{
    std::fprintf(out, "%s\n", header());
}

void TrajectoryCsv::row(double t, const char* method, double h, const PendulumState& s,
                        const PendulumState& truth)
{
    // Rows of one method share a step, so the step's text is made again only when h changes.
    if (h != lastStep) {
        lastStep = h;
        lastStepText = shortestDecimal(h);
    }
    const Energies e = swingEnergies(s, run.params, run.mass);
    // Without friction or drive, the total is compared with e0 alone; otherwise the true state's
    // energy at t is passed in as well, together with e0.
    const double relative = run.params.conservative()
                                ? relativeEnergyError(e.total, e0)
                                : relativeEnergyError(e.total, swingEnergies(truth, run.params, run.mass).total, e0);
    std::fprintf(out, "%.17g,%s,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g%s\n", t, method,
                 lastStepText.c_str(), s.angle, s.angularVelocity, e.potential, e.kinetic, e.total,
                 relative, s.angle - truth.angle, constants.c_str());
    ++written;
}
