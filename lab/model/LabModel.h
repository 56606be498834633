#pragma once
#include "lab/model/Ensemble.h"
#include "lab/model/Planets.h"
#include "lab/model/RealTimePacer.h"
#include "lab/model/Settings.h"
#include "pendulum/MethodDefinition.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The lab without GL: its settings and view options (Settings.h), the ensemble of runs they make
// (Ensemble.h), the pacing against the clock, whether it is paused, and the message it shows.
//
// Every change of a setting comes here, from a key, the page, a drag, a file or a link, and
// goes through set() or apply(): the value is checked against the settings table, stored, and its
// follow-up done once: a restart for what changes the swing, a new step size with the time kept,
// the cloud thinned for a new speed; after any of them the pacer forgets the time owed, so that
// a change never makes up for time that passed before it. A restart counts up `generation`, which
// tells the picture that what it kept of the last run (the bobs' trails) is gone.
class LabModel {
public:
    LabModel();

    const LabSettings& settings() const { return values; }
    const ViewOptions& view() const { return options; }
    const Ensemble& ensemble() const { return runs; }

    // One setting to a value (SettingKind's units), or several at once (all checked first; one
    // follow-up, the largest any of them asks for). False, and nothing changed, for a value the
    // setting does not take. Setting what a setting holds already is no change.
    bool set(SettingId id, double value);
    bool set(std::string_view name, double value);
    struct Change {
        SettingId id;
        double value;
    };
    bool apply(const std::vector<Change>& changes);
    // The method set: one method shown or hidden; the whole set at once.
    void setShown(Method m, bool shown);
    bool shown(Method m) const;
    void setShownMethods(const std::vector<bool>& shown);
    std::vector<Method> shownMethods() const;
    // A method of the user's own joins the runs (or replaces the one of its name), shown: every run
    // starts again with it. "" when it joined, else why not (a built-in's name, more than
    // maxMethodsFromFiles).
    static constexpr int maxMethodsFromFiles = 8;
    std::string addMethod(const MethodDefinition& definition);
    // The same for the registry alone, before there is a lab (the command line's files): a model
    // made afterwards shows it from the start.
    static std::string registerMethod(const MethodDefinition& definition, Method* added = nullptr);
    // A key's step of a setting (see `stepped` in Settings.h).
    void stepSetting(SettingId id, int direction);
    // The start as theta in degrees from the upward vertical (a dragged bob's angle, any number of
    // turns): the amplitude, kept within 1..179, and its side together.
    void setStartAngleDegrees(double degrees);
    double startAngleDegrees() const;

    // Running.
    bool paused() const { return isPaused; }
    void setPaused(bool p);
    // One output step of h while paused.
    void stepOnce();
    void restart();
    // Takes the steps `realSeconds` of the clock ask for at the speed (none while paused), as
    // many as fit in a frame (RealTimePacer); returns how many.
    int advance(double realSeconds);
    // Something outside holds the run still (a bob being dragged): no time is owed meanwhile.
    void holdStill() { pacer.reset(); }
    const RealTimePacer& pacing() const { return pacer; }
    long generation() const { return restarts; }

    // The model the runs are made of: g, L, friction and, with the drive on, its regime.
    const PendulumParams& params() const { return runs.params(); }
    double mass() const { return runs.setup().mass; }
    Amplitude startAmplitude() const { return {values.amplitude, values.side}; }
    Tolerance tolerance() const { return {values.tolerance, values.tolerance}; }
    // The planet of the present gravity.
    const Planet& planet() const;

    // A message for the screen, shown for a few seconds (where an export went, what went wrong).
    void say(const std::string& text, bool problem = false);
    std::string message() const;
    bool messageIsProblem() const { return messageProblem; }

private:
    EnsembleSetup setupFor(const LabSettings& s) const;
    void followUp(FollowUp f);

    LabSettings values;
    ViewOptions options;
    Ensemble runs;
    RealTimePacer pacer;
    bool isPaused = false;
    long restarts = 0;
    double secondsPerStep = 0.0;  // what one output step of every run costs, as measured
    std::string messageText;
    bool messageProblem = false;
    std::chrono::steady_clock::time_point messageUntil;
};
