#pragma once
#include "pendulum/PoincareSection.h"
#include "lab/model/Recording.h"
#include "pendulum/Angles.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/ReferenceMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/Methods.h"
#include "pendulum/ModelDefaults.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/PeriodMeter.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A planet's gravity, for the presets.
struct Planet {
    const char* name;
    double gravity;  // m / s^2
};
const std::array<Planet, 4>& planets();  // Earth, Moon, Mars, Jupiter

// What the lab's chart plots against time (key C takes the next): every shown method's energy
// error; its angle beside the exact motion's (or the reference's); or the angle's distance from
// that on a logarithmic scale.
enum class ChartMode { energy, angle, angleError };

// Everything the lab simulates: every method's run from the same start angle in lockstep, one
// output step h at a time, the exact motion beside them, each method's period meter and the
// recorded series. All the methods always run, shown or not, so that showing one again finds it
// where it belongs. No GL.
//
// Energies are measured from the lowest point of the swing (swingEnergies), so E0, the total at
// the start, is the swing's own energy and the relative error (E - E0) / E0 is a share of it.
class LabState {
public:
    static constexpr double minStepSize = 0.00125;
    static constexpr double maxStepSize = 0.16;
    static constexpr double minLength = 2.0;
    static constexpr double maxLength = 10.0;
    static constexpr double minSpeed = 1.0 / 16.0;
    static constexpr double maxSpeed = 16.0;
    // The range of Dormand-Prince's tolerance, relative and absolute alike, in powers of ten.
    static constexpr double minTolerance = 1e-12;
    static constexpr double maxTolerance = 1e-3;

    LabState();

    // Every method back to the start angle at rest, t = 0; the record starts again.
    void restart();
    // One output step of h for every method; recorded.
    void step();

    // Shown or hidden: every method and the exact motion. At start the demonstration's methods
    // (semi-implicit Euler, midpoint, RK4) and the exact motion are shown.
    bool shown(Method m) const { return show[index(m)]; }
    void toggle(Method m) { show[index(m)] = !show[index(m)]; }
    bool exactShown() const { return showExact; }
    ChartMode chartMode() const { return chart; }
    void nextChartMode();
    void toggleExact() { showExact = !showExact; }
    std::vector<Method> shownMethods() const;

    // h; halving and doubling stay within minStepSize..maxStepSize and keep the time reached.
    double stepSize() const { return h; }
    bool halveStepSize();
    bool doubleStepSize();

    double speed() const { return pace; }
    bool halveSpeed();
    bool doubleSpeed();

    bool paused() const { return isPaused; }
    void setPaused(bool p) { isPaused = p; }

    // The start: its amplitude from the hanging position, 1 to 179 degrees on either side of the
    // pivot. Setting it restarts. nudgeAmplitude widens the swing by `degrees` (narrows it when
    // negative) on the side it is on, within 1..179.
    const Amplitude& startAmplitude() const { return start; }
    void setStartAmplitude(Amplitude a);
    void nudgeAmplitude(double degrees);
    // The same start as theta in degrees from the upward vertical (a dragged bob's angle, any
    // number of turns); the amplitude is kept within 1..179 on the bob's side.
    double startAngleDegrees() const { return thetaDegreesFromAmplitude(start.degrees, start.side); }
    void setStartAngleDegrees(double degrees);

    // Gravity presets in turn (Earth, Moon, Mars, Jupiter) and the rod's length; both restart.
    const Planet& planet() const { return planets()[planetIndex]; }
    void nextPlanet();
    bool changeLength(double delta);  // +-0.5 within minLength..maxLength
    const PendulumParams& params() const { return parameters; }
    double mass() const { return bobMass; }
    // Friction in turn (0, 0.05, 0.2, 0.5 1/s) and the drive on or off; both restart. The drive
    // is the driven pendulum's classic chaotic regime, scaled to this pendulum's small-swing
    // frequency w0 = sqrt(g / L): friction w0 / 2, amplitude 1.5 w0^2, frequency 2 w0 / 3.
    void nextFriction();
    void toggleDrive();
    bool driven() const { return driveOn; }
    // With the drive on: every method's state and the reference's at each whole drive period
    // since the start (see PoincareSection), the latest PoincareSection::limit of each. The phase
    // portrait shows them while sectionShown() (key P, on at start); they are taken whether shown
    // or not, so that showing them finds the whole run's.
    const std::vector<PendulumState>& section(Method m) const { return strobe.points(index(m)); }
    const std::vector<PendulumState>& referenceSection() const { return strobe.points(methodCount); }
    const PoincareSection& poincare() const { return strobe; }
    bool sectionShown() const { return showSection; }
    void toggleSection() { showSection = !showSection; }
    // No exact motion with friction or a drive: the reference solution (Dormand-Prince at a
    // tolerance of 1e-12) stands in for it everywhere, and says so.
    bool usesReference() const { return !parameters.conservative(); }
    const char* exactName() const { return usesReference() ? "reference" : "exact"; }
    // The factor by which the exact flow has changed phase-space area: e^(-b t).
    double exactAreaFactor() const;
    // The cloud: a disk of start states around the start (radius cloudRadius in theta, that times
    // w0 = sqrt(g / L) in omega), run by every method beside its own run, so that the phase
    // portrait shows the area each method keeps, grows or loses. Switching it on restarts.
    static constexpr int cloudSize = 300;
    static constexpr double cloudRadius = 0.12;  // rad
    void toggleCloud();
    bool cloudShown() const { return showCloud; }
    // At small h or high speed the cloud is thinned, so that its steps stay within a budget per
    // frame of 1/60 s: the disk's points taken every 2nd, 4th, ... up to every 32nd (10 points),
    // the fewest that keep (steps of h a frame asks for) x (methods) x (points) within
    // cloudStepBudget. Every such subset still spreads evenly over the whole disk, so the cloud's
    // extent and area keep their meaning. Decided from h and the speed alone, never from a timing;
    // a thinned cloud stays thinned until the next restart.
    static constexpr double cloudStepBudget = 16000.0;
    static int cloudStrideFor(double stepSize, double speed);
    // Points each method's cloud carries now; 0 while the cloud is off.
    int cloudPoints() const;
    // The method's cloud now; empty while the cloud is off.
    std::vector<PendulumState> cloud(Method m) const;
    // A method's running product of its steps' Jacobian determinants.
    double areaFactor(Method m) const { return runs[index(m)].areaFactor(); }
    // Dormand-Prince's tolerance (relative and absolute).
    const Tolerance& tolerance() const { return dopriTolerance; }

    // A tenth or ten times the tolerance, within min..maxTolerance, then restart.
    bool tightenTolerance();
    bool loosenTolerance();
    // Dormand-Prince's own steps since the start: accepted, rejected, and the size it would take
    // next (0 before its first step).
    const DormandPrince& adaptiveSteps() const;

    double time() const { return runs[0].time(); }
    long stepsTaken() const { return stepsSinceStart; }
    const PendulumState& state(Method m) const { return runs[index(m)].state(); }
    PendulumState exactState() const { return exactAt(time()); }
    PendulumState exactAt(double t) const;
    double exactPeriod() const { return exact.period(); }
    // The last full period measured from the method's turning points; 0 until it has swung once.
    double measuredPeriod(Method m) const { return meters[index(m)].lastPeriod(); }
    // Gone over the top since its last turning point, and then the time of its last full turn
    // (0 until it has made one).
    bool rotates(Method m) const { return meters[index(m)].rotating(); }
    double timePerTurn(Method m) const { return meters[index(m)].turnTime(); }

    // The total energy from the lowest point, and its share of E0 gained or lost.
    double energy(const PendulumState& s) const;
    double initialEnergy() const { return e0; }
    double relativeError(const PendulumState& s) const;

    const Recording& recording() const { return record; }

    static int index(Method m) { return m.index(); }

private:
    // The step h to every method's run and to the area cloud's.
    void passStepSizeOn();
    static std::array<bool, methodCount> shownAtStart();
    void rebuild();  // new parameters or start angle: new runs, exact motion and meters
    void recordNow();

    PendulumParams parameters;
    double bobMass;
    Tolerance dopriTolerance;
    int planetIndex = 0;
    Amplitude start;
    double h;
    double pace = 1.0;
    bool isPaused = false;
    std::array<bool, methodCount> show = shownAtStart();
    bool showExact = true;
    ChartMode chart = ChartMode::energy;

    std::vector<MethodRun> runs;  // indexed like allMethods()
    std::vector<PeriodMeter> meters;
    ExactMotion exact;
    // With friction or a drive: the reference run in lockstep with the methods (its state at the
    // time reached), and the reference motion for any other time (the phase portrait's orbit, the
    // export), which walks forward from the start.
    std::optional<MethodRun> referenceRun;
    mutable std::optional<ReferenceMotion> reference;
    bool showCloud = false;
    std::vector<std::vector<MethodRun>> cloudRuns;  // per method, indexed like allMethods()
    int cloudStride = 1;  // the disk's points carried: every cloudStride-th
    void thinCloud();     // to the stride h and the speed ask for, if that is wider
    PoincareSection strobe;  // series: the methods, indexed like allMethods(), then the reference
    bool showSection = true;
    int frictionIndex = 0;
    bool driveOn = false;
    bool mirrored = false;  // started on the left: the exact motion is the right one reflected
    double e0 = 0.0;
    long stepsSinceStart = 0;
    Recording record;
};
