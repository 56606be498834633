#pragma once

// The factor by which a run has changed an infinitesimal area of phase space around its
// trajectory: the product of its steps' Jacobian determinants,
//
//     factor = det J1 * det J2 * ... = sign * e^L,   L = ln|det J1| + ln|det J2| + ...
//
// With friction the exact flow's factor is e^(-b t), which passes the smallest double (about
// e^-745) after 745 / b seconds, and a method's with it; so the factor is carried as its sign and
// L (summed with Neumaier's compensation, so that ten million steps add no visible rounding), and
// a ratio such as factor / e^(-b t) is taken between logarithms.
class AreaFactor {
public:
    // One more step's determinant.
    void multiply(double det);
    void reset() { *this = AreaFactor(); }

    // L = ln|factor|: -inf once a determinant was 0, NaN once one was not a number.
    double logarithm() const;
    // +1 or -1 (a step that folded phase space over turns it), 0 once a determinant was 0.
    int sign() const { return signOf; }
    // sign * e^L; 0 once e^L is below the smallest double.
    double value() const;
    // The factor divided by e^logOther, e.g. relativeTo(-b t) against the exact flow's e^(-b t).
    double relativeTo(double logOther) const;

private:
    double sum = 0.0;
    double compensation = 0.0;
    int signOf = 1;
    double degenerate = 1.0;  // a determinant of 0, infinite or not a number: it decides everything
};
