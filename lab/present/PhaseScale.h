#pragma once
#include "pendulum/PendulumPhysics.h"

#include <vector>

// The phase portrait's frame, without GL. theta is measured from the upward vertical, so the
// lowest point is pi and the top is 0 (= 2 pi): the portrait shows theta brought into one turn,
// [0, 2 pi), centred on the lowest point, whichever side the swing started on and however often a
// method has gone over the top. Its scale comes from the exact orbit's extent in theta and |omega|,
// with room around it; once a shown method goes over the top it widens to the whole turn, to the
// fastest |omega| of the paths shown, and at least to the separatrix, the orbit through the top
// that parts swinging from rotating:
//
//     omega = +-2 sqrt(g / L) sin(theta / 2).
namespace phasescale {

struct Frame {
    double centre = 0.0;     // theta at the middle: the lowest point, pi
    double halfTheta = 0.0;  // theta from centre - halfTheta to centre + halfTheta, at most pi
    double halfOmega = 0.0;  // omega from -halfOmega to +halfOmega, always > 0
};

// orbitTheta / orbitOmega: the exact orbit over one period (any side, any number of turns);
// pathOmega: the largest |omega| on the paths shown (used once one goes over the top).
Frame frame(const std::vector<double>& orbitTheta, const std::vector<double>& orbitOmega,
            const PendulumParams& p, bool overTheTop, double pathOmega = 0.0);

// omega of the separatrix at theta (>= 0; the lower branch is its negative).
double separatrixOmega(double theta, const PendulumParams& p);
// Whether the state has more energy than the separatrix: it goes over the top.
bool aboveSeparatrix(const PendulumState& s, const PendulumParams& p);

}  // namespace phasescale
