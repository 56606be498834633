#pragma once
#include "pendulum/PendulumPhysics.h"

#include <cstddef>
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
// pathOmega and pathTheta: the largest |omega| and |theta - pi| on the paths shown. A path that
// gains energy spirals out of the orbit's frame before it goes over the top: the frame grows to
// hold it, with a little room.
Frame frame(const std::vector<double>& orbitTheta, const std::vector<double>& orbitOmega,
            const PendulumParams& p, bool overTheTop, double pathOmega = 0.0, double pathTheta = 0.0);

}  // namespace phasescale

class LabModel;

namespace phasescale {

// The samples of the record the portrait draws of each path: the last `periods` exact periods,
// every `stride`-th sample from `begin` on, at most about `most` of them.
struct Stretch {
    std::size_t begin = 0, count = 0, stride = 1;
};
Stretch recentStretch(const LabModel& model, double periods, std::size_t most);

// The portrait's frame for what it shows: the exact orbit's, grown to the paths' stretch and their
// states now and to the Poincaré section's points while it is shown; the section's points alone
// when it is shown alone.
Frame portraitFrame(const LabModel& model, const std::vector<double>& orbitTheta,
                    const std::vector<double>& orbitOmega, const Stretch& stretch);

// omega of the separatrix at theta (>= 0; the lower branch is its negative).
double separatrixOmega(double theta, const PendulumParams& p);
// Whether the state has more energy than the separatrix: it goes over the top.
bool aboveSeparatrix(const PendulumState& s, const PendulumParams& p);

}  // namespace phasescale
