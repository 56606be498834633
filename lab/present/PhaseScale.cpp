#include "lab/present/PhaseScale.h"

#include "pendulum/Angles.h"
#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>

namespace phasescale {

namespace {
constexpr double room = 1.5;  // the frame's half-widths over the orbit's
}  // namespace

double separatrixOmega(double theta, const PendulumParams& p)
{
    return 2.0 * std::sqrt(p.gravity / p.length) * std::fabs(std::sin(theta / 2.0));
}

bool aboveSeparatrix(const PendulumState& s, const PendulumParams& p)
{
    // Above the energy of the bob balanced on top (2 m g L from the lowest point) it goes round.
    const double energy = swingEnergies(s, p, 1.0).total;
    return !std::isfinite(energy) || energy > 2.0 * p.gravity * p.length;
}

Frame frame(const std::vector<double>& orbitTheta, const std::vector<double>& orbitOmega,
            const PendulumParams& p, bool overTheTop, double pathOmega)
{
    double amplitude = 0.0, omegaMax = 0.0;
    for (double theta : orbitTheta)
        amplitude = std::max(amplitude, std::fabs(wrapTheta(theta) - pi));
    for (double omega : orbitOmega)
        omegaMax = std::max(omegaMax, std::fabs(omega));

    const double separatrixTop = separatrixOmega(pi, p);
    Frame f;
    f.centre = pi;
    // a swing too small to see still gets a frame of a few degrees and a sliver of omega
    f.halfTheta = std::min(pi, std::max(room * amplitude, 0.05));
    f.halfOmega = std::max(room * omegaMax, 0.05 * separatrixTop);
    if (overTheTop) {
        f.halfTheta = pi;
        f.halfOmega = std::max({f.halfOmega, 1.15 * separatrixTop, 1.1 * std::fabs(pathOmega)});
    }
    if (!(f.halfOmega > 0.0) || !std::isfinite(f.halfOmega))
        f.halfOmega = 1.0;
    return f;
}

}  // namespace phasescale
