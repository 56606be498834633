#pragma once
#include <string>

// How the numbers table writes its values, without GL: every cell of a column in one format
// (the same number of mantissa digits, no "-0") and differences below the arithmetic's round-off as
// a plain 0. Angles are wrapped as everywhere (pendulum/Angles.h).
namespace tablenumbers {

// Fixed notation with `decimals` decimals; a value that rounds to zero is written without sign.
std::string fixed(double value, int decimals);
// "+1.5e-4", "-2.0e-12": a sign and `digits` significant digits always, or "0" when |value| is
// below `roundoff` (what the arithmetic cannot tell from nothing). From 1 to 999 the digits are
// written plainly ("+4.05", "-14.2"): an exponent of 0, 1 or 2 reads as a puzzle in a table.
std::string signedScientific(double value, int digits, double roundoff);

// A factor known by its logarithm ln|f| and its sign (+1, -1, 0), which may lie far beyond what a
// double holds: ten significant digits from 0.01 to 10^7 ("1", "1.000740822", "0.7517111066"),
// seven in scientific notation outside ("1.713989e-28", "4.250000e-400"), never rounded to 0.
std::string factorFromLogarithm(double logarithm, int sign);

// Below this a relative energy error is round-off of the energies' sum (a few units of the last
// place of E0), and below roundoff * max(1, |theta|) an angle's difference is.
constexpr double roundoff = 1e-14;

}  // namespace tablenumbers
