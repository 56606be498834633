#pragma once
#include <cstdio>

class LabModel;

// The Poincaré section's points as CSV, for a plot of one's own: one row per point kept (the
// latest PoincareSection::limit of each run), the shown methods one after the other and then the
// reference when it is shown, each in the order taken:
//
//     t,method,k,theta,omega,g,L,damping,drive_amplitude,drive_frequency
//
//   t              s: k whole drive periods, k 2 pi / Omega
//   method         the command-line name (euler, midpoint, rk4, ...) or reference
//   k              the drive period, from 1
//   theta, omega   rad from the UPWARD vertical brought into [0, 2 pi) as the phase portrait shows
//                  it (pi hangs at rest), and rad/s
//   g, L           m/s^2, m
//   damping, drive_amplitude, drive_frequency
//                  b in 1/s, A in rad/s^2, Omega in rad/s: the drive's regime for this pendulum
//
// Measured numbers carry 17 significant digits and read back to the same double.
namespace sectionexport {

// Writes the header and every row; returns the number of rows (without the header).
long write(std::FILE* out, const LabModel& model);

}  // namespace sectionexport
