#pragma once
#include "pendulum/Angles.h"
#include "pendulum/DormandPrince.h"
#include "pendulum/PendulumPhysics.h"

#include <cstdio>
#include <string>

// The CSV both programs write of a run, one row per state:
//
//     t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,amplitude_deg,dopri5_tol
//
//   t              s since the release
//   method         the command-line name (euler, midpoint, rk4, explicit-euler, verlet, dopri5) or
//                  exact for the exact motion
//   h              s, the step in force: the fixed-step methods' step, Dormand-Prince's output step
//   theta, omega   rad from the UPWARD vertical (pi hangs at rest), rad/s
//   potential, kinetic, total
//                  J, measured from the lowest point of the swing (see SwingEnergy.h)
//   relative_error (total - E0) / E0, E0 the total at the release
//   theta_error    rad, theta - the exact motion's theta at t
//   g, L, m        m/s^2, m, kg: the same on every row
//   amplitude_deg  the start's amplitude, degrees from the hanging position (its side shows in the
//                  first row's theta: below pi on the right of the pivot, above on the left)
//   dopri5_tol     Dormand-Prince's relative and absolute tolerance
//
// The parameters sit in columns of their own rather than in comment lines, so a spreadsheet or a
// data-frame reader takes the file without options. Measured numbers carry 17 significant digits
// and read back to the same double; the parameters are written as short as reads back the same.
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
    void row(double t, const char* method, double h, const PendulumState& s, double exactTheta);

    double startEnergy() const { return e0; }
    long rows() const { return written; }

private:
    std::FILE* out;
    CsvRun run;
    double e0;
    std::string constants;  // ",g,L,m,amplitude_deg,dopri5_tol" of every row
    double lastStep = -1.0;
    std::string lastStepText;
    long written = 0;
};

// The shortest decimal that reads back to the same double ("0.02", not "0.02000000000000000042").
std::string shortestDecimal(double v);
