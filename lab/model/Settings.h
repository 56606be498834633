#pragma once
#include "pendulum/Angles.h"

#include <string>
#include <string_view>
#include <vector>

// Every value a user sets in the lab, written down once. LabSettings holds what is run (the
// methods shown, the step, the speed, the start, the pendulum, friction and drive, the tolerance,
// the area cloud), ViewOptions how it is shown; the settings table below gives each its name (in
// experiment files, links and the page), its label and unit, its range or choices, its default and
// what changing it does to the run. The keys, the page's controls, the help screen, the files and
// the links all take their ranges, labels and units from it, and every change goes through the
// model's one entry point (LabModel::set).

// What the lab's chart plots against time: every shown method's energy error; its angle beside
// the true motion's; or the angle's distance from that on a logarithmic scale.
enum class ChartQuantity { energyError, angle, angleError };

// Which of the lab's panels are shown: all that the window has room for, or one alone.
enum class PanelsShown { all, chart, phase, numbers };

struct LabSettings {
    std::vector<bool> shown;  // per method, indexed like allMethods()
    bool truthShown = true;   // the exact motion (or the reference)
    double stepSize = 0.0;    // h, s
    double speed = 1.0;       // times real time
    double amplitude = 0.0;   // degrees from the hanging position
    Side side = Side::Right;
    double gravity = 0.0;     // m / s^2
    double length = 0.0;      // m
    double friction = 0.0;    // b, 1 / s; the drive brings friction of its own
    bool drive = false;       // the driven pendulum's chaotic regime, scaled to this pendulum
    double tolerance = 0.0;   // Dormand-Prince's, relative and absolute alike
    bool cloud = false;       // the area cloud rides along
};

// The Poincaré section in the phase portrait while the drive is on: not at all, its dots over the
// paths, or its dots alone.
enum class SectionView { off, overPaths, alone };

// The panels' look: as designed for a screen, or for a projector in a lit room (opaque panels,
// wider lines, larger marks and dots, a stronger grid).
enum class Theme { normal, highContrast };

struct ViewOptions {
    ChartQuantity chart = ChartQuantity::energyError;
    bool logarithmic = false;  // the energy error's scale (its angle's error is always logarithmic)
    bool blur = false;         // motion blur of the bobs
    bool arrows = false;       // each bob's velocity arrow
    bool shadows = false;      // stencil shadows
    SectionView section = SectionView::overPaths;
    bool stability = false;    // the stability panel, in the phase portrait's place
    Theme theme = Theme::normal;
    bool help = false;         // the list of keys
    PanelsShown panels = PanelsShown::all;
    double textSize = 1.0;     // times the size that suits the window
};

// The lab's start: the model's defaults (pendulum/ModelDefaults.h), the demonstration's methods,
// the methods from files and the true motion shown.
LabSettings defaultSettings();

enum class SettingId {
    methods, truth, stepSize, speed, amplitude, side, gravity, length, friction, drive, tolerance, cloud,
    chart, logarithmic, blur, arrows, shadows, section, stability, theme, help, panels, textSize,
};

// How a setting's values are laid out, which says how a key steps it and how the page shows it.
enum class SettingKind {
    methodSet,  // which methods are shown: a key and a button per method
    toggle,     // off or on (0 or 1)
    choice,     // one of `choices`; a key takes the next
    steps,      // one of `choices`, in order; keys step down and up and stop at the ends
    doubling,   // low times a power of two up to high; keys halve and double
    decades,    // low times a power of ten up to high; keys divide and multiply by ten
    range,      // anything from low to high; keys move it by keyStep
};

// What a change does to the run: nothing; later steps take the new h; a new pace; or every method
// starts again from the start.
enum class FollowUp { none, stepSize, speed, restart };

struct SettingChoice {
    const char* name;   // as files and links write it
    double value;       // as the model holds it
    const char* label;  // as the page and the screen show it
};

struct Setting {
    SettingId id;
    const char* name;   // in files, links and the page: "h", "amplitude", ...
    const char* label;  // "Step h", "Amplitude", ...
    const char* unit;   // after a value: "s", "°", "m/s²"; "" for none
    SettingKind kind;
    double low = 0.0, high = 0.0;  // doubling, decades, range
    double keyStep = 0.0;          // range: what one key press moves it by
    double grid = 0.0;             // range: values lie on low + k grid (0: anywhere)
    std::vector<SettingChoice> choices;  // choice, steps
    FollowUp followUp = FollowUp::none;
    bool view = false;  // a view option (ViewOptions) rather than what is run
    const char* help = "";  // one line: what it is
    // Its value as a number (see valueOf) and how a value is stored; none for the method set.
    double (*get)(const LabSettings&, const ViewOptions&) = nullptr;
    void (*put)(LabSettings&, ViewOptions&, double) = nullptr;
};

// Every setting, in the order the page and the files list them.
const std::vector<Setting>& settingsTable();
const Setting& setting(SettingId id);
// nullptr for a name the table does not know.
const Setting* findSetting(std::string_view name);

// A setting's value as a number (toggles 0 or 1, choices their value, the side 0 right 1 left,
// the chart 0, 1, 2); NaN for the method set.
double valueOf(const LabSettings& s, const ViewOptions& v, SettingId id);
// Whether the setting can take the value: finite, within its range (and on its grid), on its
// powers of two or ten (to a part in a billion), one of its choices, 0 or 1 for a toggle.
bool accepts(const Setting& setting, double value);
// Stores an accepted value (snapped onto its grid or choice); the caller checks it first.
void store(LabSettings& s, ViewOptions& v, SettingId id, double value);
// An accepted value as the model holds it once stored: a file's "1e-05" is the tolerance the keys
// reach, 1e-12 times ten to the seventh.
double canonical(const Setting& setting, double value);

// Where a key takes the setting from `now`: one step down (direction -1) or up (+1) for the
// numbers and the steps, the next choice, the other state of a toggle. For a range the step is
// kept within the range; for the others a step past the end leaves the value as it is.
double stepped(const Setting& setting, double now, int direction);

// The choice of that value; nullptr when there is none.
const SettingChoice* choiceOf(const Setting& setting, double value);
// The value named in a file or link: a choice's name, "on"/"off" or "true"/"false" for a toggle,
// "left"/"right" for the side; otherwise a number. False when nothing matches.
bool parseSettingValue(const Setting& setting, std::string_view text, double& value);
// The value as a file or link writes it: a choice's name, "on"/"off", or the shortest number that
// reads back as the same value held (canonical).
std::string settingValueText(const Setting& setting, double value);
// What the setting takes, for a message about a value it does not: "0.00125, 0.0025, 0.005, ...
// 2.56 s", "1 to 179 °", "one of right, left", "on or off (true or false)".
std::string valuesTaken(const Setting& setting);
