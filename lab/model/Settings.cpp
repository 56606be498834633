/*
 * Builds the lab's settings table once and answers every question about a setting's values from
 * it: whether a value is taken, how it is snapped and stored, where a key steps it, how text is
 * parsed into it and written from it, and how its accepted values are described. Each row carries
 * a getter and a putter over LabSettings and ViewOptions, so valueOf and store reach any setting
 * through the table alone. canonical runs a value through store and valueOf on default settings to
 * find the value the model would hold. settingValueText uses it to pick the shortest text that
 * lands on that same value. accepts comes before store, which assumes the value is one the setting
 * takes.
 */
#include "lab/model/Settings.h"

#include "lab/model/Planets.h"
#include "pendulum/Methods.h"
#include "pendulum/ModelDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The ranges the keys step through.
// h from 0.00125 s, where the methods' differences lie in the last digits, to 2.56 s, past the
// largest step at which the default pendulum's small swings stay bounded for Verlet (1.56 s) and
// RK4 (2.21 s) (on Jupiter's 2 m pendulum, w0 = 3.52 rad/s, those are 0.57 s and 0.80 s).
constexpr double minStepSize = 0.00125, maxStepSize = 2.56;  // s
// Speed halves and doubles between these, giving nine values from 1/16 to 16 times real time.
constexpr double minSpeed = 1.0 / 16.0, maxSpeed = 16.0;
// With the row's key step and grid of 0.5 m, the rod takes 17 lengths: 2, 2.5, ... 10 m.
constexpr double minLength = 2.0, maxLength = 10.0;  // m
// The tolerance takes the ten powers of ten from 1e-12 to 1e-3.
constexpr double minTolerance = 1e-12, maxTolerance = 1e-3;

// One row per SettingId, in the enum's order, so every id finds its row. View rows read and write
// only ViewOptions. Enum-valued rows go through int, which relies on the value being one of their
// choices.
std::vector<Setting> makeTable()
{
    // The gravity choices come from planets(): each planet's name is both its file name and its
    // label, and its gravity is the value.
    std::vector<SettingChoice> gravity;
    for (const Planet& p : planets())
        gravity.push_back({p.name, p.gravity, p.name});
    // clang-format off
    return {
        {SettingId::methods, "methods", "Methods", "", SettingKind::methodSet, 0, 0, 0, 0, {},
         FollowUp::none, false, "the methods shown"},
        {SettingId::truth, "truth", "Exact motion", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, false, "the exact motion (the reference with friction or the drive) shown",
         [](const LabSettings& s, const ViewOptions&) { return s.truthShown ? 1.0 : 0.0; },
         [](LabSettings& s, ViewOptions&, double v) { s.truthShown = v != 0.0; }},
        {SettingId::stepSize, "h", "Step h", "s", SettingKind::doubling, minStepSize, maxStepSize, 0, 0, {},
         FollowUp::stepSize, false, "the step h; the time reached is kept",
         [](const LabSettings& s, const ViewOptions&) { return s.stepSize; },
         [](LabSettings& s, ViewOptions&, double v) { s.stepSize = v; }},
        {SettingId::speed, "speed", "Speed", "×", SettingKind::doubling, minSpeed, maxSpeed, 0, 0, {},
         FollowUp::speed, false, "times real time",
         [](const LabSettings& s, const ViewOptions&) { return s.speed; },
         [](LabSettings& s, ViewOptions&, double v) { s.speed = v; }},
        {SettingId::amplitude, "amplitude", "Amplitude", "°", SettingKind::range,
         minAmplitudeDegrees, maxAmplitudeDegrees, 5.0, 0.0, {},
         FollowUp::restart, false, "the start, degrees from the hanging position",
         [](const LabSettings& s, const ViewOptions&) { return s.amplitude; },
         [](LabSettings& s, ViewOptions&, double v) { s.amplitude = v; }},
        {SettingId::side, "side", "Side", "", SettingKind::choice, 0, 1, 0, 0,
         {{"right", 0.0, "right"}, {"left", 1.0, "left"}},
         FollowUp::restart, false, "the side of the pivot the swing starts on",
         [](const LabSettings& s, const ViewOptions&) { return s.side == Side::Left ? 1.0 : 0.0; },
         [](LabSettings& s, ViewOptions&, double v) { s.side = v != 0.0 ? Side::Left : Side::Right; }},
        {SettingId::gravity, "gravity", "Gravity", "m/s²", SettingKind::choice, 0, 0, 0, 0, gravity,
         FollowUp::restart, false, "Earth, Moon, Mars or Jupiter",
         [](const LabSettings& s, const ViewOptions&) { return s.gravity; },
         [](LabSettings& s, ViewOptions&, double v) { s.gravity = v; }},
        {SettingId::length, "length", "Rod length", "m", SettingKind::range, minLength, maxLength, 0.5, 0.5, {},
         FollowUp::restart, false, "the rod's length",
         [](const LabSettings& s, const ViewOptions&) { return s.length; },
         [](LabSettings& s, ViewOptions&, double v) { s.length = v; }},
        {SettingId::friction, "friction", "Friction", "1/s", SettingKind::choice, 0, 0, 0, 0,
         {{"0", 0.0, "0"}, {"0.05", 0.05, "0.05"}, {"0.2", 0.2, "0.2"}, {"0.5", 0.5, "0.5"}},
         FollowUp::restart, false, "friction b; switches the drive off",
         [](const LabSettings& s, const ViewOptions&) { return s.friction; },
         [](LabSettings& s, ViewOptions&, double v) { s.friction = v; }},
        {SettingId::drive, "drive", "Drive", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::restart, false, "a chaotic regime of the driven pendulum; friction of its own",
         [](const LabSettings& s, const ViewOptions&) { return s.drive ? 1.0 : 0.0; },
         [](LabSettings& s, ViewOptions&, double v) { s.drive = v != 0.0; }},
        {SettingId::tolerance, "tolerance", "Dormand-Prince tolerance", "", SettingKind::decades,
         minTolerance, maxTolerance, 0, 0, {},
         FollowUp::restart, false, "Dormand-Prince's relative and absolute tolerance",
         [](const LabSettings& s, const ViewOptions&) { return s.tolerance; },
         [](LabSettings& s, ViewOptions&, double v) { s.tolerance = v; }},
        {SettingId::cloud, "cloud", "Area cloud", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::restart, false, "300 start states around the start, carried by every method",
         [](const LabSettings& s, const ViewOptions&) { return s.cloud ? 1.0 : 0.0; },
         [](LabSettings& s, ViewOptions&, double v) { s.cloud = v != 0.0; }},
        {SettingId::chart, "chart", "Chart", "", SettingKind::choice, 0, 2, 0, 0,
         {{"energy", 0.0, "energy"}, {"angle", 1.0, "angle"}, {"angle-error", 2.0, "angle error"}},
         FollowUp::none, true, "what the chart plots against time",
         [](const LabSettings&, const ViewOptions& o) { return static_cast<double>(static_cast<int>(o.chart)); },
         [](LabSettings&, ViewOptions& o, double v) { o.chart = static_cast<ChartQuantity>(static_cast<int>(v)); }},
        {SettingId::logarithmic, "log", "Log chart", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "the energy error on a logarithmic scale",
         [](const LabSettings&, const ViewOptions& o) { return o.logarithmic ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.logarithmic = v != 0.0; }},
        {SettingId::blur, "blur", "Blur", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "motion blur",
         [](const LabSettings&, const ViewOptions& o) { return o.blur ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.blur = v != 0.0; }},
        {SettingId::arrows, "arrows", "Arrows", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "velocity arrows",
         [](const LabSettings&, const ViewOptions& o) { return o.arrows ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.arrows = v != 0.0; }},
        {SettingId::shadows, "shadows", "Shadows", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "stencil shadows",
         [](const LabSettings&, const ViewOptions& o) { return o.shadows ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.shadows = v != 0.0; }},
        {SettingId::section, "section", "Poincaré section", "", SettingKind::choice, 0, 2, 0, 0,
         {{"off", 0.0, "off"}, {"on", 1.0, "over the paths"}, {"alone", 2.0, "alone"}},
         FollowUp::none, true, "a dot per drive period in the phase portrait, over the paths or alone",
         [](const LabSettings&, const ViewOptions& o) { return static_cast<double>(static_cast<int>(o.section)); },
         [](LabSettings&, ViewOptions& o, double v) { o.section = static_cast<SectionView>(static_cast<int>(v)); }},
        {SettingId::stability, "stability", "Stability", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "the stability regions and each method's h lambda, in the phase portrait's place",
         [](const LabSettings&, const ViewOptions& o) { return o.stability ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.stability = v != 0.0; }},
        {SettingId::theme, "theme", "Theme", "", SettingKind::choice, 0, 1, 0, 0,
         {{"normal", 0.0, "normal"}, {"high-contrast", 1.0, "high contrast"}},
         FollowUp::none, true, "high contrast for a projector: opaque panels, wider lines, larger dots",
         [](const LabSettings&, const ViewOptions& o) { return static_cast<double>(static_cast<int>(o.theme)); },
         [](LabSettings&, ViewOptions& o, double v) { o.theme = static_cast<Theme>(static_cast<int>(v)); }},
        {SettingId::help, "help", "Keys", "", SettingKind::toggle, 0, 1, 0, 0, {},
         FollowUp::none, true, "the list of keys",
         [](const LabSettings&, const ViewOptions& o) { return o.help ? 1.0 : 0.0; },
         [](LabSettings&, ViewOptions& o, double v) { o.help = v != 0.0; }},
        {SettingId::panels, "panels", "Panels", "", SettingKind::choice, 0, 3, 0, 0,
         {{"all", 0.0, "all"}, {"chart", 1.0, "chart"}, {"phase", 2.0, "phase portrait"}, {"numbers", 3.0, "numbers"}},
         FollowUp::none, true, "which panels are shown: all the window has room for, or one alone",
         [](const LabSettings&, const ViewOptions& o) { return static_cast<double>(static_cast<int>(o.panels)); },
         [](LabSettings&, ViewOptions& o, double v) { o.panels = static_cast<PanelsShown>(static_cast<int>(v)); }},
        {SettingId::textSize, "text", "Text size", "×", SettingKind::steps, 0.8, 2, 0, 0,
         {{"0.8", 0.8, "0.8×"}, {"1", 1.0, "1×"}, {"1.25", 1.25, "1.25×"}, {"1.5", 1.5, "1.5×"}, {"2", 2.0, "2×"}},
         FollowUp::none, true, "the panels' text, times the size that suits the window",
         [](const LabSettings&, const ViewOptions& o) { return o.textSize; },
         [](LabSettings&, ViewOptions& o, double v) { o.textSize = v; }},
    };
    // clang-format on
}

// Tells whether value is low times a whole power of base. k is the exponent log(value / low) /
// log(base), and it must lie within 1e-9 of an integer. For example, 0.005 over 0.00125 is 4, so k
// = 2 for base 2 and the value is taken; 0.003 gives k ≈ 1.26 and is refused.
bool onPowers(double value, double low, double base)
{
    const double k = std::log(value / low) / std::log(base);
    return std::fabs(k - std::round(k)) < 1e-9;
}

// Rounds the exponent to the nearest integer and rebuilds the value from low with pow. A file's
// 1e-05 thus becomes 1e-12 × 10^7 as pow computes it, which is the value canonical reports.
double snapped(double value, double low, double base)
{
    return low * std::pow(base, std::round(std::log(value / low) / std::log(base)));
}

// Shortest decimal text that reads back the same; whole numbers in full ("10", not "1e+01").
std::string shortest(double v)
{
    // The 1e15 bound below keeps whole numbers printed by %.0f within this buffer.
    char text[32];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", v);
        return text;
    }
    // Tries more and more significant digits and stops at the first text that reads back equal.
    // Seventeen digits are enough for any finite double, so finite values return from inside the
    // loop.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v)
            return text;
    }
    // Reached only for a value that never equals its read-back, such as NaN; the 17-digit text is
    // returned.
    return text;
}

}  // namespace

LabSettings defaultSettings()
{
    const ModelDefaults d = defaultModel();
    // shown gets one entry per method in allMethods() order. An entry is on for a method with a
    // demonstration index of 0 or more, or one whose index is at or past builtinMethodCount.
    LabSettings s;
    // the user's own methods, loaded before, beside the demonstration's
    for (const MethodInfo& info : allMethods())
        s.shown.push_back(info.demonstration >= 0 || info.method.index() >= builtinMethodCount);
    s.truthShown = true;
    s.stepSize = d.stepSize;
    s.speed = 1.0;
    s.amplitude = d.amplitudeDegrees;
    s.side = Side::Right;
    s.gravity = d.params.gravity;
    s.length = d.params.length;
    s.friction = 0.0;
    s.drive = false;
    // The defaults' relative tolerance stands for both the relative and the absolute tolerance.
    s.tolerance = d.tolerance.relative;
    s.cloud = false;
    return s;
}

// A function-local static, built on the first call. Later calls return the same vector, so the row
// and choice pointers handed out by findSetting and choiceOf stay valid.
const std::vector<Setting>& settingsTable()
{
    static const std::vector<Setting> table = makeTable();
    return table;
}

// Linear search. Every SettingId has a row, so the fallback to the first row (the method set) is
// reached only for a value outside the enum.
const Setting& setting(SettingId id)
{
    for (const Setting& s : settingsTable())
        if (s.id == id)
            return s;
    return settingsTable().front();
}

// Exact, case-sensitive match against the rows' names.
const Setting* findSetting(std::string_view name)
{
    for (const Setting& s : settingsTable())
        if (name == s.name)
            return &s;
    return nullptr;
}

// The method set is the one row without a getter, so it gives NaN.
double valueOf(const LabSettings& s, const ViewOptions& v, SettingId id)
{
    const Setting& row = setting(id);
    return row.get ? row.get(s, v) : std::numeric_limits<double>::quiet_NaN();
}

// The tolerance is relative, with a floor of 1 so that values near zero compare absolutely. For
// example, friction 0.0500000001 matches the 0.05 choice. The first match in list order wins.
const SettingChoice* choiceOf(const Setting& setting, double value)
{
    for (const SettingChoice& c : setting.choices)
        if (std::fabs(c.value - value) <= 1e-9 * std::max(1.0, std::fabs(c.value)))
            return &c;
    return nullptr;
}

bool accepts(const Setting& setting, double value)
{
    // NaN and the infinities are refused before any range test.
    if (!std::isfinite(value))
        return false;
    switch (setting.kind) {
    // The method set is never set from a single number.
    case SettingKind::methodSet: return false;
    // Only exactly 0 or 1; a toggle's 0.5 is refused.
    case SettingKind::toggle: return value == 0.0 || value == 1.0;
    case SettingKind::choice:
    // Choice and step rows take only their listed values, to a part in a billion.
    case SettingKind::steps: return choiceOf(setting, value) != nullptr;
    case SettingKind::range: {
        if (!(value >= setting.low && value <= setting.high))
            return false;
        // A grid of 0 means any value in the range. With length's 0.5 m grid from 2 m, 3.5 gives k
        // = 3 and is taken, while 3.3 gives k = 2.6 and is refused.
        if (setting.grid <= 0.0)
            return true;
        const double k = (value - setting.low) / setting.grid;
        return std::fabs(k - std::round(k)) < 1e-9;
    }
    case SettingKind::doubling:
    case SettingKind::decades: {
        // The slack lets the ends pass the range test when their decimal writing differs in the
        // last bits from low times a power; onPowers then decides.
        const double slack = 1e-9;
        if (!(value >= setting.low * (1.0 - slack) && value <= setting.high * (1.0 + slack)))
            return false;
        return onPowers(value, setting.low, setting.kind == SettingKind::doubling ? 2.0 : 10.0);
    }
    }
    // Reached only for a kind outside the enum.
    return false;
}

// Choice and step values are replaced by the exact listed value. Doubling and decade values are
// rebuilt by snapped, so 0.0050000001 s holds 0.00125 × 2^2. Range values are stored as given, not
// rounded onto their grid.
void store(LabSettings& s, ViewOptions& v, SettingId id, double value)
{
    const Setting& row = setting(id);
    // Nothing happens for the method set, which has no putter.
    if (!row.put)
        return;
    if (row.kind == SettingKind::choice || row.kind == SettingKind::steps)
        value = choiceOf(row, value)->value;
    else if (row.kind == SettingKind::doubling)
        value = snapped(value, row.low, 2.0);
    else if (row.kind == SettingKind::decades)
        value = snapped(value, row.low, 10.0);
    row.put(s, v, value);
}

// Works on fresh default settings and view options, so the user's own are untouched. The result is
// whatever the getter reads back after store.
double canonical(const Setting& setting, double value)
{
    LabSettings s = defaultSettings();
    ViewOptions v;
    store(s, v, setting.id, value);
    return valueOf(s, v, setting.id);
}

double stepped(const Setting& setting, double now, int direction)
{
    switch (setting.kind) {
    case SettingKind::methodSet: return now;
    // Any nonzero value counts as on and flips to 0.
    case SettingKind::toggle: return now != 0.0 ? 0.0 : 1.0;
    // Cycles through the choices, wrapping from the last to the first. A value that matches no
    // choice gives the first choice.
    case SettingKind::choice: {
        const std::vector<SettingChoice>& c = setting.choices;
        for (size_t i = 0; i < c.size(); ++i)
            if (&c[i] == choiceOf(setting, now))
                return c[(i + 1) % c.size()].value;
        return c.front().value;
    }
    case SettingKind::steps: {
        const std::vector<SettingChoice>& c = setting.choices;
        for (size_t i = 0; i < c.size(); ++i)
            if (&c[i] == choiceOf(setting, now)) {
                // Stops at the ends rather than wrapping. For text size, 1.25 steps up to 1.5, and
                // 2 stays at 2.
                const size_t next = direction < 0 ? (i > 0 ? i - 1 : i) : std::min(i + 1, c.size() - 1);
                return c[next].value;
            }
        // A value that matches no step is left as it is.
        return now;
    }
    case SettingKind::range:
        // Moves by the row's key step and clamps to the range; amplitude moves 5° per press.
        return std::clamp(now + direction * setting.keyStep, setting.low, setting.high);
    case SettingKind::doubling:
    case SettingKind::decades: {
        const double base = setting.kind == SettingKind::doubling ? 2.0 : 10.0;
        // A step past either end fails accepts and keeps the value: 2.56 s doubled to 5.12 s stays
        // 2.56 s.
        const double next = direction < 0 ? now / base : now * base;
        return accepts(setting, next) ? next : now;
    }
    }
    return now;
}

// Only reads the text; whether the setting takes the value is left to accepts.
bool parseSettingValue(const Setting& setting, std::string_view text, double& value)
{
    // Choice names are tried first for every kind, so "left", "energy" or a planet's name work
    // before any number parsing.
    for (const SettingChoice& c : setting.choices)
        if (text == c.name) {
            value = c.value;
            return true;
        }
    if (setting.kind == SettingKind::toggle) {
        if (text == "on" || text == "true" || text == "1") {
            value = 1.0;
            return true;
        }
        if (text == "off" || text == "false" || text == "0") {
            value = 0.0;
            return true;
        }
        return false;
    }
    const std::string copy(text);
    // Empty text, and text over 40 characters, is refused before strtod.
    if (copy.empty() || copy.size() > 40)
        return false;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // The whole text must be consumed, so trailing characters such as "2 m" are refused. So are
    // "inf" and "nan", which parse but are not finite.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::string settingValueText(const Setting& setting, double value)
{
    if (setting.kind == SettingKind::toggle)
        return value != 0.0 ? "on" : "off";
    // Gravity and friction are written as numbers, not choice names; the parser still takes their
    // names.
    if (setting.kind == SettingKind::choice && setting.id != SettingId::gravity &&
        setting.id != SettingId::friction) {
        if (const SettingChoice* c = choiceOf(setting, value))
            return c->name;
    }
    // Tries 1 to 17 digits and keeps the first text that is accepted and stores back to exactly
    // this value. The tolerance 1e-12 × 10^7 is thus written "1e-05", even where that decimal
    // differs from it in the last bits.
    if (setting.kind == SettingKind::doubling || setting.kind == SettingKind::decades) {
        // the powers of ten the keys reach are not always the decimals they are written as
        char text[32];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            const double read = std::strtod(text, nullptr);
            if (accepts(setting, read) && canonical(setting, read) == value)
                return text;
        }
    }
    // Used for range values, for gravity and friction, and when no digit count reproduces the held
    // value.
    return shortest(value);
}

std::string valuesTaken(const Setting& setting)
{
    // The unit follows after a space, and nothing is added when the unit is empty.
    const std::string unit = *setting.unit ? std::string(" ") + setting.unit : std::string();
    switch (setting.kind) {
    case SettingKind::methodSet: return "a list of the methods' names";
    case SettingKind::toggle: return "on or off (true or false)";
    case SettingKind::choice: {
        std::string list;
        for (const SettingChoice& c : setting.choices) {
            // Each value is written as files write it, followed by the choice's name in
            // parentheses where that differs. Gravity, for instance, shows each planet's number
            // with its name.
            const std::string written = settingValueText(setting, c.value);
            list += (list.empty() ? "" : ", ") + written + (written != c.name ? std::string(" (") + c.name + ")" : "");
        }
        return "one of " + list + unit;
    }
    case SettingKind::steps: {
        std::string list;
        for (const SettingChoice& c : setting.choices)
            list += (list.empty() ? "" : ", ") + settingValueText(setting, c.value);
        return "one of " + list + unit;
    }
    case SettingKind::doubling:
    case SettingKind::decades: {
        const double base = setting.kind == SettingKind::doubling ? 2.0 : 10.0;
        // Lists low, base × low and base² × low (each made canonical, then written), then the high
        // end: "0.00125, 0.0025, 0.005, ... 2.56 s".
        const auto power = [&](int k) { return settingValueText(setting, canonical(setting, setting.low * std::pow(base, k))); };
        return power(0) + ", " + power(1) + ", " + power(2) + ", ... " + settingValueText(setting, setting.high) + unit;
    }
    case SettingKind::range:
        // For example, the rod length reads "2 to 10 m in steps of 0.5".
        return shortest(setting.low) + " to " + shortest(setting.high) + unit +
               (setting.grid > 0.0 ? " in steps of " + shortest(setting.grid) : std::string());
    }
    // Reached only for a kind outside the enum.
    return "";
}
