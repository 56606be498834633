#pragma once
#include <cstdio>
#include <string>

class LabState;

// The recorded series as CSV, one row per recorded output step per shown method (methods one
// after the other, each from t = 0), then the exact motion's rows when it is shown:
//
//     t,method,theta,omega,potential,kinetic,total,relative_error,theta_error
//
// method is the command-line name (euler, midpoint, rk4, explicit-euler, verlet, dopri5, or
// exact); theta and omega in radians and radians per second; the energies as everywhere in the
// lab (mass 1.5); relative_error = (E - E0) / E0; theta_error = theta - exact theta at t.
// Numbers carry 17 significant digits, so they read back exactly.
namespace csvexport {

extern const char* const header;

// Writes the header and every row; returns the number of rows (without the header).
long write(std::FILE* out, const LabState& state);

}  // namespace csvexport
