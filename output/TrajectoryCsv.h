#pragma once
#include "pendulum/Angles.h"
#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

#include <cstdio>
#include <string>

// The CSV both programs write of a run, one row per state:
//
//     t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,amplitude_deg,
//     dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion
//
//   t              s since the release
//   method         the command-line name (euler, midpoint, rk4, ...) or the true motion's own rows,
//                  named as true_motion says
//   h              s, the step in force: the fixed-step methods' step, Dormand-Prince's output step
//   theta, omega   rad from the UPWARD vertical (pi hangs at rest), rad/s
//   potential, kinetic, total
//                  J, measured from the lowest point of the swing (see SwingEnergy.h)
//   relative_error without friction and drive (E - E0) / E0, E0 the total at the release; with
//                  either, (E - E_reference(t)) / E0: the energy the true motion itself loses or
//                  gains is not the method's error
//   theta_error    rad, theta - the true motion's theta at t
//   g, L, m        m/s^2, m, kg: the same on every row
//   amplitude_deg  the start's amplitude, degrees from the hanging position (its side shows in the
//                  first row's theta: below pi on the right of the pivot, above on the left)
//   dopri5_tol     Dormand-Prince's relative and absolute tolerance
//   damping, drive_amplitude, drive_frequency
//                  b in 1/s, A in rad/s^2, Omega in rad/s (0 without friction or drive)
//   true_motion    what theta_error and relative_error are measured against: exact (the closed
//                  form, without friction and drive) or reference (Dormand-Prince at 1e-12)
//
// The parameters sit in columns of their own rather than in comment lines, so a spreadsheet or a
// data-frame reader takes the file without options; new columns go at the end, so readers by
// column index keep working. Measured numbers carry 17 significant digits and read back to the
// same double; the parameters are written as short as reads back the same.
struct CsvRun {
    PendulumParams params;
    double mass = 0.0;
    Amplitude start;  // released at rest from theta = thetaFromAmplitude(start)
    Tolerance tolerance;
};

class TrajectoryCsv {
public:
    TrajectoryCsv(std::FILE* out, const CsvRun& run);

    static const char* header();
    void writeHeader();
    // `truth`: the true motion's state at t (TrueMotion.h), exact or reference as the parameters
    // have it.
    void row(double t, const char* method, double h, const PendulumState& s, const PendulumState& truth);
    // "exact" or "reference": what the rows are measured against.
    const char* trueMotion() const;

    double startEnergy() const { return e0; }
    long rows() const { return written; }

private:
    std::FILE* out;
    CsvRun run;
    double e0;
    std::string constants;  // ",g,L,m,...,true_motion" of every row
    double lastStep = -1.0;
    std::string lastStepText;
    long written = 0;
};

// The shortest decimal that reads back to the same double ("0.02", not "0.02000000000000000042").
std::string shortestDecimal(double v);
