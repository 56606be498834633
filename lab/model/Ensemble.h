#pragma once
#include "lab/model/AreaCloud.h"
#include "lab/model/Recording.h"
#include "pendulum/Angles.h"
#include "pendulum/MethodRun.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/PeriodMeter.h"
#include "pendulum/PoincareSection.h"
#include "pendulum/TrueMotion.h"

#include <optional>
#include <vector>

// What the ensemble is run from: the model (friction and drive included), the start, the output
// step, Dormand-Prince's tolerance, and whether the area cloud rides along (thinned for the speed).
struct EnsembleSetup {
    PendulumParams params;
    double mass = 1.0;  // kg
    Amplitude start;
    double stepSize = 0.02;  // s
    Tolerance tolerance;
    bool cloud = false;
    double speed = 1.0;  // times real time
};

// Every method's run from the same start in lockstep, one output step h at a time, and what they
// are measured against: the true motion (pendulum/TrueMotion: the exact motion, or the reference
// solution with friction or a drive), each method's period meter, the Poincaré section with the
// drive, the area cloud and the recorded series. All the methods always run, shown or not, so that
// showing one again finds it where it belongs. No GL.
//
// Energies are measured from the lowest point of the swing (swingEnergies), so E0, the total at
// the start, is the swing's own energy and the relative error (E - E0) / E0 is a share of it.
class Ensemble {
public:
    explicit Ensemble(const EnsembleSetup& setup);

    // Every run back to the start of `setup` at t = 0; the record starts again.
    void restart(const EnsembleSetup& setup);
    // One output step of h for every method (and the cloud); recorded.
    void step();
    // Later steps use h; the time reached so far is kept. The cloud is thinned if h and the speed
    // ask for it.
    void setStepSize(double h, double speed);
    // A new speed may thin the cloud.
    void setSpeed(double speed);

    const EnsembleSetup& setup() const { return current; }
    const PendulumParams& params() const { return current.params; }
    // The ensemble's own clock, counted as each run counts its own: it goes on when a run stops.
    double time() const { return origin + static_cast<double>(stepsAtSize) * current.stepSize; }
    long stepsTaken() const { return stepsSinceStart; }
    int methods() const { return static_cast<int>(runs.size()); }
    const MethodRun& run(Method m) const { return runs[static_cast<size_t>(m.index())]; }
    const PendulumState& state(Method m) const { return run(m).state(); }
    // The time of a method's last state worth showing: its last finite one when its run has
    // stopped (blown up, or its Newton iterations failed; run(m).stopMessage() says which and
    // when), else the time reached. The record goes on repeating a stopped run's last state, so
    // what shows the record (chart, export) ends there.
    double lastTime(Method m) const { return run(m).stopped() ? run(m).time() : time(); }

    // The true motion: the exact motion, or the reference where there is none.
    bool usesReference() const { return !current.params.conservative(); }
    const char* truthName() const { return usesReference() ? "reference" : "exact"; }
    PendulumState truthState() const { return truthNow; }
    PendulumState truthAt(double t) const;
    // The exact period of the swing from the start without friction or drive (with them too: the
    // time scale of the swing).
    double exactPeriod() const { return exactPeriodSeconds; }
    // The factor by which the exact flow has changed phase-space area: e^(-b t).
    double exactAreaFactor() const;

    // The method's period meter, and what it measured: the last full period from the turning
    // points, 0 until it has swung once.
    const PeriodMeter& meter(Method m) const { return meters[static_cast<size_t>(m.index())]; }
    double measuredPeriod(Method m) const { return meters[static_cast<size_t>(m.index())].lastPeriod(); }
    // Gone over the top since its last turning point, and then the time of its last full turn
    // (0 until it has made one).
    bool rotates(Method m) const { return meters[static_cast<size_t>(m.index())].rotating(); }
    double timePerTurn(Method m) const { return meters[static_cast<size_t>(m.index())].turnTime(); }
    // The same measured on the true motion's states as the runs step (with friction or the drive,
    // where the reference has no exact period).
    const PeriodMeter& truthPeriods() const { return truthMeter; }

    // The total energy from the lowest point, and its share of E0 gained or lost (against the
    // reference's energy at the time reached, where the true motion's energy changes too).
    double energy(const PendulumState& s) const;
    double initialEnergy() const { return e0; }
    double relativeError(const PendulumState& s) const;

    // With the drive on: every method's state and the reference's at each whole drive period since
    // the start (see PoincareSection), the latest PoincareSection::limit of each; taken whether
    // shown or not, so that showing them finds the whole run's.
    const PoincareSection& section() const { return strobe; }
    const std::vector<PendulumState>& section(Method m) const { return strobe.points(m.index()); }
    const std::vector<PendulumState>& truthSection() const { return strobe.points(methods()); }

    const AreaCloud& cloud() const { return areaCloud; }
    // A method's running product of its steps' Jacobian determinants.
    double areaFactor(Method m) const { return run(m).areaFactor(); }
    // Dormand-Prince's own steps since the start: accepted, rejected, and the size it would take
    // next (0 before its first step).
    const DormandPrince& adaptiveSteps() const { return run(Method::DormandPrince).adaptive(); }

    const Recording& recording() const { return record; }

private:
    void recordNow();

    EnsembleSetup current;
    double origin = 0.0;    // time at which the current step size took over
    long stepsAtSize = 0;   // output steps of the current step size since then
    std::vector<MethodRun> runs;  // indexed like allMethods()
    std::vector<PeriodMeter> meters;
    PeriodMeter truthMeter{PendulumParams{}};
    // The true motion walked in lockstep with the runs, and another for any other time (the phase
    // portrait's orbit, the export), which walks forward from the start on its own.
    std::optional<TrueMotion> truthWalk;
    mutable std::optional<TrueMotion> truthAny;
    PendulumState truthNow{};
    double exactPeriodSeconds = 0.0;
    PoincareSection strobe;  // series: the methods, indexed like allMethods(), then the truth
    AreaCloud areaCloud;
    double e0 = 0.0;
    long stepsSinceStart = 0;
    Recording record;
    std::vector<PendulumState> rowStates;  // one recorded row, reused
    std::vector<double> rowErrors;
};
