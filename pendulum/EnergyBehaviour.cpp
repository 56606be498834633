/*
 * Gathers a run's relative energy error one sample at a time into a band for the whole run and one
 * band per time quarter. Along the way it flags a blow-up and whether the last quarter ever held 1
 * % of E0. verdict then tests those records in a fixed order, and the first test that matches
 * decides. The constructor's duration fixes which quarter each sample falls in.
 */
#include "pendulum/EnergyBehaviour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double blowUpFactor = 1000.0;  // times the larger of E0 and E_true
constexpr double decayedShare = 0.01;    // of E0, all through the last quarter
constexpr double diedOutShare = 1e-12;   // of E0: the reference's energy is round-off below it
constexpr double moved = 0.05;           // of the last quarter's width, between its band and r = 0
constexpr double lost = 1.0;             // a band this wide against the reference: E_ref itself
constexpr double sameSize = 1.5;         // the last quarter's band at most this times the first's
constexpr double swingsToTell = 4.0;

}  // namespace

const char* energyVerdictText(EnergyVerdict verdict)
{
    switch (verdict) {
    case EnergyVerdict::tooShort: return "too short to tell";
    case EnergyVerdict::diedOut: return "swing died out";
    case EnergyVerdict::blewUp: return "blew up";
    case EnergyVerdict::decayed: return "decayed";
    case EnergyVerdict::trendingUp: return "trending up";
    case EnergyVerdict::trendingDown: return "trending down";
    case EnergyVerdict::lostReference: return "lost the reference";
    case EnergyVerdict::widening: return "widening";
    case EnergyVerdict::bounded: return "bounded";
    }
    return "";
}

void EnergyBand::add(double r)
{
    // The first sample sets both ends, so the zero defaults never widen a band to take in 0.
    lowest = count ? std::min(lowest, r) : r;
    highest = count ? std::max(highest, r) : r;
    sum += r;
    ++count;
}

EnergyBehaviour::EnergyBehaviour(double duration, double swingPeriod, double startEnergy, bool againstReference)
    : duration(duration), period(swingPeriod), e0(startEnergy), reference(againstReference)
{
}

double EnergyBehaviour::add(double t, double energy, double trueEnergy)
{
    // With duration 8, t = 2 gives 1 - 1e-9, truncated to 0. Each boundary, and t = duration
    // itself, thus falls in the earlier quarter, and the clamp puts times outside the run in
    // quarter 0 or 3.
    const int q = std::clamp(static_cast<int>(t / duration * 4.0 - 1e-9), 0, 3);
    // This is tested before the reference check below, so a non-finite energy is caught even in a
    // sample that is left out.
    if (!std::isfinite(energy) || energy > blowUpFactor * std::max(e0, trueEnergy))
        blown = true;
    // The negation counts a NaN energy as high rather than as decayed.
    if (q == 3 && !(energy < decayedShare * e0))
        highInLastQuarter = true;
    // The negated test also leaves out a NaN reference energy.
    if (reference && !(trueEnergy > diedOutShare * e0)) {
        ++skipped;
        return NAN;
    }
    const double r = (energy - trueEnergy) / trueEnergy;
    // A non-finite r (E_true of zero, say) is still returned but kept in no band.
    if (std::isfinite(r)) {
        all.add(r);
        quarters[q].add(r);
        last = r;
    }
    return r;
}

EnergyVerdict EnergyBehaviour::verdict() const
{
    if (blown)
        return EnergyVerdict::blewUp;
    if (duration < swingsToTell * period)
        return EnergyVerdict::tooShort;
    if (!reference && quarters[3].count > 0 && !highInLastQuarter)
        return EnergyVerdict::decayed;
    if (quarters[0].count == 0 || quarters[3].count == 0)
        return EnergyVerdict::diedOut;
    const EnergyBand& first = quarters[0];
    const EnergyBand& final = quarters[3];
    // A last band of [0.002, 0.01] has width 0.008 and slack 0.0004, and 0.002 > 0.0004 gives
    // trending up.
    const double slack = moved * final.width();
    if (final.lowest > slack)
        return EnergyVerdict::trendingUp;
    if (final.highest < -slack)
        return EnergyVerdict::trendingDown;
    if (reference && final.width() >= lost)
        return EnergyVerdict::lostReference;
    if (final.width() > sameSize * first.width())
        return EnergyVerdict::widening;
    return EnergyVerdict::bounded;
}
