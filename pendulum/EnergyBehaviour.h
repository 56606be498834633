#pragma once

// What a run's energy did, judged from its relative error sampled over the run,
//
//     r = (E - E_true) / E_true,
//
// E_true the swing's start energy E0 without friction and drive (the energy is conserved), else
// the reference solution's energy at the same time: what friction takes from the true motion, or
// the drive gives it, is not the method's error. Every run starts at r = 0. The run is cut into
// quarters by time; "the band" of a quarter is the range of r in it. In this order:
//
//   "blew up"        a state whose energy is no longer finite, or more than a thousand times the
//                    larger of E0 and E_true: no swing of this pendulum has that;
//   "decayed"        (without friction and drive) less than 1 % of E0 left all through the last
//                    quarter: the method has damped the swing away;
//   "trending up" / "trending down"
//                    the last quarter's band lies wholly above (below) the start's r = 0, by
//                    more than a twentieth of its width: the energy has drifted, or settled at a
//                    level away from where it started;
//   "lost the reference"
//                    (with friction or a drive) the last quarter's band, still around 0, is as
//                    wide as the reference's energy itself: the method no longer follows it, as
//                    in the drive's chaotic regime;
//   "widening"       the last quarter's band, still around 0, is more than one and a half times
//                    as wide as the first's: the error grows both ways, as it does when a method
//                    falls behind the reference's phase under friction;
//   "bounded"        otherwise: the error keeps one size around where it started, as a symplectic
//                    method's does.
//
// A run shorter than four swings cannot tell one from the other ("too short to tell"); with
// friction, samples where the reference's energy has fallen to round-off of E0 (below 1e-12 E0)
// are left out, and a first or last quarter without samples says "swing died out".
enum class EnergyVerdict { tooShort, diedOut, blewUp, decayed, trendingUp, trendingDown, lostReference, widening, bounded };

// The verdict as the tables print it: "bounded", "trending up", ...
const char* energyVerdictText(EnergyVerdict verdict);

// The lowest, highest and mean relative error over a stretch of the run.
struct EnergyBand {
    double lowest = 0.0;
    double highest = 0.0;
    double sum = 0.0;
    long count = 0;

    void add(double r);
    double mean() const { return count ? sum / static_cast<double>(count) : 0.0; }
    double width() const { return highest - lowest; }
};

class EnergyBehaviour {
public:
    // duration: the run's length in s; swingPeriod: one swing's, in s; startEnergy: E0;
    // againstReference: with friction or a drive (E_true is then the reference's energy).
    EnergyBehaviour(double duration, double swingPeriod, double startEnergy, bool againstReference);

    // The method's energy at time t and the true motion's (E0 itself without friction and
    // drive). Returns r, or NaN for a sample left out (the reference's energy died out).
    double add(double t, double energy, double trueEnergy);

    EnergyVerdict verdict() const;
    const char* text() const { return energyVerdictText(verdict()); }

    const EnergyBand& whole() const { return all; }
    const EnergyBand& quarter(int q) const { return quarters[q]; }
    double lastError() const { return last; }  // r of the last sample kept
    long leftOut() const { return skipped; }

private:
    double duration;
    double period;
    double e0;
    bool reference;
    EnergyBand all;
    EnergyBand quarters[4];
    double last = 0.0;
    long skipped = 0;
    bool blown = false;
    bool highInLastQuarter = false;  // 1 % of E0 or more somewhere in the last quarter
};
