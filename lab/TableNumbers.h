#pragma once
#include <string>

// How the numbers table writes its values, without GL: every cell of a column in one format
// (the same number of mantissa digits, no "-0"), differences below the arithmetic's round-off as
// a plain 0, and angles as a reader finds them on the swing.
namespace tablenumbers {

// Fixed notation with `decimals` decimals; a value that rounds to zero is written without sign.
std::string fixed(double value, int decimals);
// "+1.5e-4", "-2.0e-12": a sign and `digits` significant digits always, or "0" when |value| is
// below `roundoff` (what the arithmetic cannot tell from nothing).
std::string signedScientific(double value, int digits, double roundoff);

// The angle from the upward vertical brought into one turn, [0, 2 pi): the lowest point is pi.
double wrappedAngle(double theta);
// A difference of two angles brought into (-pi, pi].
double wrappedDifference(double delta);

// Below this a relative energy error is round-off of the energies' sum (a few units of the last
// place of E0), and below roundoff * max(1, |theta|) an angle's difference is.
constexpr double roundoff = 1e-14;

}  // namespace tablenumbers
