/*
 * Sizes the phase portrait's frame. frame() takes the exact orbit's extent and the paths' reach
 * and adds room around them. portraitFrame() gathers that reach from the model's shown,
 * still-running methods: their recent recorded stretch, their states now and the Poincaré
 * section's points. recentStretch() picks which recorded samples to walk, and portraitFrame()
 * reads that stretch against the same recording. aboveSeparatrix() decides when the frame opens to
 * the whole turn.
 */
#include "lab/present/PhaseScale.h"

#include "lab/model/LabModel.h"
#include "pendulum/Angles.h"
#include "pendulum/SwingEnergy.h"

#include <algorithm>
#include <cmath>

namespace phasescale {

namespace {
// With room 1.5, an orbit reaching 0.4 rad from the bottom gets a half-width of 0.6 rad.
constexpr double room = 1.5;  // the frame's half-widths over the orbit's
constexpr double pathRoom = 1.1;  // and over a path's that reaches beyond that
}  // namespace

double separatrixOmega(double theta, const PendulumParams& p)
{
    return 2.0 * std::sqrt(p.gravity / p.length) * std::fabs(std::sin(theta / 2.0));
}

bool aboveSeparatrix(const PendulumState& s, const PendulumParams& p)
{
    // Above the energy of the bob balanced on top (2 m g L from the lowest point) it goes round.
    const double energy = swingEnergies(s, p, 1.0).total;
    // A non-finite energy counts as over the top, so a state whose numbers have run away widens
    // the frame rather than leaving it small.
    return !std::isfinite(energy) || energy > 2.0 * p.gravity * p.length;
}

Frame frame(const std::vector<double>& orbitTheta, const std::vector<double>& orbitOmega,
            const PendulumParams& p, bool overTheTop, double pathOmega, double pathTheta)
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
    f.halfTheta = std::min(pi, std::max({room * amplitude, 0.05, pathRoom * std::fabs(pathTheta)}));
    f.halfOmega = std::max({room * omegaMax, 0.05 * separatrixTop, pathRoom * std::fabs(pathOmega)});
    if (overTheTop) {
        f.halfTheta = pi;
        // Over the top, omega reaches at least 1.15 times the separatrix's top speed, so the
        // separatrix drawn at 2 sqrt(g / L) keeps a margin above and below it.
        f.halfOmega = std::max({f.halfOmega, 1.15 * separatrixTop, 1.1 * std::fabs(pathOmega)});
    }
    // Written as !(> 0) so that zero (every term 0, as with g = 0) and NaN both fall back to 1;
    // halfOmega is therefore always positive and finite.
    if (!(f.halfOmega > 0.0) || !std::isfinite(f.halfOmega))
        f.halfOmega = 1.0;
    return f;
}

}  // namespace phasescale

namespace phasescale {

Stretch recentStretch(const LabModel& model, double periods, std::size_t most)
{
    const Ensemble& runs = model.ensemble();
    const Recording& samples = runs.recording();
    Stretch s;
    s.begin = samples.firstAt(runs.time() - periods * runs.exactPeriod());
    s.count = samples.size() - s.begin;
    // Example: 1000 samples in the stretch and most = 300 give stride 3, about 334 drawn; most = 0
    // is treated as 1, and an empty stretch still gets stride 1.
    s.stride = std::max<std::size_t>(1, s.count / std::max<std::size_t>(most, 1));
    return s;
}

Frame portraitFrame(const LabModel& model, const std::vector<double>& orbitTheta,
                    const std::vector<double>& orbitOmega, const Stretch& stretch)
{
    const Ensemble& runs = model.ensemble();
    const Recording& samples = runs.recording();
    // a run that stopped (blew up) would set the scale by its last state
    std::vector<Method> methods = model.shownMethods();
    methods.erase(std::remove_if(methods.begin(), methods.end(), [&](Method m) { return runs.run(m).stopped(); }),
                  methods.end());
    // The section's points count only when the section is shown and the run is driven.
    const bool section = model.view().section != SectionView::off && runs.section().driven();
    const bool truth = model.settings().truthShown;
    bool overTheTop = false;
    double omega = 0.0, theta = 0.0;
    auto reach = [&](const PendulumState& s) {
        if (!std::isfinite(s.angle) || !std::isfinite(s.angularVelocity))
            return;
        omega = std::max(omega, std::fabs(s.angularVelocity));
        theta = std::max(theta, std::fabs(wrapTheta(s.angle) - pi));
    };
    if (section) {
        for (Method m : methods)
            for (const PendulumState& s : runs.section(m))
                reach(s);
        if (truth)
            for (const PendulumState& s : runs.truthSection())
                reach(s);
    }
    // Shown alone, the frame holds just the section's points: the orbit is the single lowest point
    // at rest, and overTheTop true opens theta to the whole turn with omega at least past the
    // separatrix.
    if (section && model.view().section == SectionView::alone)
        return frame({pi}, {0.0}, model.params(), true, omega, theta);
    for (Method m : methods) {
        overTheTop = overTheTop || aboveSeparatrix(runs.state(m), model.params());
        // Starting at stretch.begin and stepping by stride visits the same samples the portrait
        // draws, so every drawn point lies inside the frame.
        for (std::size_t i = stretch.begin; i < samples.size(); i += stretch.stride)
            reach(samples.state(i, m.index()));
        // The state now may be newer than the last recorded sample, so it is reached for as well.
        reach(runs.state(m));
    }
    return frame(orbitTheta, orbitOmega, model.params(), overTheTop, omega, theta);
}

}  // namespace phasescale
