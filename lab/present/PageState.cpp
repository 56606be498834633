/*
 * Builds the JSON texts a page reads from the lab, and takes the page's settings back. Small
 * helpers write numbers, strings, colours, booleans and enum names; json() walks the method table,
 * the settings table, the planets, the ranges and the numbers table into one object, and tables()
 * writes the settings and commands tables for the page to build its controls. set() checks a start
 * angle itself and passes every other name to the model. Each text is put together by string
 * concatenation, with its keys in a fixed order.
 */
#include "lab/present/PageState.h"

#include "lab/model/Commands.h"
#include "lab/model/Experiment.h"
#include "lab/model/LabModel.h"
#include "lab/present/TableCells.h"
#include "pendulum/MethodLooks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pagestate {
namespace {

// Doubles as JSON numbers: shortest exact form, so that the page reads back what the lab holds.
std::string number(double v)
{
    // JSON has no NaN or infinity, so those values become null.
    if (!std::isfinite(v))
        return "null";
    char text[32];
    // whole numbers as they are written: 10, not 1e+01
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        // Below 1e15 such a number has at most 15 digits, so %.0f writes it exactly and without an
        // exponent.
        std::snprintf(text, sizeof text, "%.0f", v);
        return text;
    }
    // %.17g always reads back exactly and is kept as the fallback; the loop takes the fewest
    // significant digits that read back the same value, e.g. 0.1 stops at one digit, "0.1", while
    // 1.0/3 needs sixteen.
    std::snprintf(text, sizeof text, "%.17g", v);
    for (int digits = 1; digits <= 17; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, v);
        if (std::strtod(shorter, nullptr) == v)
            return shorter;
    }
    return text;
}

// The program's own texts (titles from method files included): quotes, backslashes and control
// characters escaped.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string colour(unsigned rgb)
{
    char text[8];
    // Only the low 24 bits are kept, so the text is always '#' and six hex digits, e.g. 0x3366cc
    // gives "#3366cc", which fits the 8-byte buffer with its terminator.
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

const char* boolean(bool b)
{
    return b ? "true" : "false";
}

// The pattern's on and off lengths for a line 2 pixels wide, as the page draws its samples.
std::string dashesOf(Dash dash)
{
    const DashLengths d = dashLengths(dash);
    // The page gets four lengths: on, off, then a second on and off.
    return "[" + number(d.on) + "," + number(d.off) + "," + number(d.on2) + "," + number(d.off2) + "]";
}

// These name functions give the words the page matches on; a value outside the listed cases falls
// past the switch to an empty string.
const char* kindName(SettingKind k)
{
    switch (k) {
    case SettingKind::methodSet: return "methods";
    case SettingKind::toggle: return "toggle";
    case SettingKind::choice: return "choice";
    case SettingKind::steps: return "steps";
    case SettingKind::doubling: return "doubling";
    case SettingKind::decades: return "decades";
    case SettingKind::range: return "range";
    }
    return "";
}

const char* groupName(CommandGroup g)
{
    switch (g) {
    case CommandGroup::methods: return "methods";
    case CommandGroup::run: return "run";
    case CommandGroup::pendulum: return "pendulum";
    case CommandGroup::view: return "view";
    case CommandGroup::files: return "files";
    case CommandGroup::camera: return "camera";
    }
    return "";
}

const char* actName(Act a)
{
    switch (a) {
    case Act::method: return "method";
    case Act::setting: return "setting";
    case Act::pause: return "pause";
    case Act::stepOnce: return "step";
    case Act::restart: return "restart";
    case Act::exportCsv: return "export";
    case Act::exportSection: return "export-section";
    case Act::screenshot: return "screenshot";
    case Act::experiment: return "experiment";
    case Act::resetView: return "reset-view";
    case Act::engine: return "engine";
    case Act::gesture: return "gesture";
    }
    return "";
}

// A setting's value as the page reads it: a choice by its name, but for the gravity and the
// friction, which are numbers in their own right.
std::string settingValue(const Setting& s, double value)
{
    // A toggle is true for any nonzero value.
    if (s.kind == SettingKind::toggle)
        return boolean(value != 0.0);
    // Gravity and friction are choice settings whose choices stand for numbers, so they go out as
    // numbers; other choices go by name, or as "" when the value matches none of them.
    if (s.kind == SettingKind::choice && s.id != SettingId::gravity && s.id != SettingId::friction) {
        const SettingChoice* c = choiceOf(s, value);
        return quoted(c ? c->name : "");
    }
    return number(value);
}

}  // namespace

std::string json(const LabModel& model)
{
    const Ensemble& runs = model.ensemble();
    std::string out = "{\"methods\":[";
    bool first = true;
    // Every method in the method table is listed, hidden ones included; each gets the colour, dash
    // and mark that lookOf gives it among the shown methods, so the page matches the panels.
    const std::vector<Method> shown = model.shownMethods();
    for (const MethodInfo& info : allMethods()) {
        if (!first)
            out += ",";
        first = false;
        // as the panels draw it among the methods shown
        const MethodLook look = lookOf(info.method, shown);
        out += "{\"name\":" + quoted(info.name) + ",\"title\":" + quoted(info.title) +
               ",\"key\":" + quoted(methodKeyName(info.method)) + ",\"colour\":" + quoted(colour(look.colour)) +
               ",\"dash\":" + quoted(dashName(look.pattern.dash)) + ",\"dashes\":" + dashesOf(look.pattern.dash) +
               ",\"mark\":" + quoted(markName(look.pattern.mark)) +
               ",\"shown\":" + boolean(model.shown(info.method)) +
               ",\"stop\":" + quoted(runs.run(info.method).stopMessage()) + "}";
    }
    out += "]";
    // Each setting except the method set becomes a top-level key named as in the table, its value
    // read from the settings and the view together.
    for (const Setting& s : settingsTable())
        if (s.kind != SettingKind::methodSet)
            out += "," + quoted(s.name) + ":" + settingValue(s, valueOf(model.settings(), model.view(), s.id));
    out += ",\"exact\":";
    out += boolean(model.settings().truthShown);
    out += ",\"truthName\":" + quoted(runs.truthName());
    // The title follows whether the truth is a reference run or the exact motion.
    out += ",\"truthTitle\":" + quoted(runs.usesReference() ? "Reference" : "Exact motion");
    out += ",\"paused\":";
    out += boolean(model.paused());
    out += ",\"time\":" + number(runs.time());
    out += ",\"generation\":" + std::to_string(model.generation());
    out += ",\"theta0\":" + number(model.startAngleDegrees());
    out += ",\"planet\":" + quoted(model.planet().name) + ",\"planets\":[";
    first = true;
    for (const Planet& p : planets()) {
        if (!first)
            out += ",";
        first = false;
        out += "{\"name\":" + quoted(p.name) + ",\"gravity\":" + number(p.gravity) + "}";
    }
    out += "],\"damping\":" + number(runs.params().damping);
    out += ",\"cloudPoints\":" + std::to_string(runs.cloud().points());
    // Appends the table's low and high as <name>Min and <name>Max, e.g. "hMin" and "hMax" for the
    // step size.
    const auto range = [&](const char* name, SettingId id) {
        const Setting& s = setting(id);
        out += std::string(",\"") + name + "Min\":" + number(s.low) + ",\"" + name + "Max\":" + number(s.high);
    };
    range("h", SettingId::stepSize);
    range("speed", SettingId::speed);
    range("amplitude", SettingId::amplitude);
    range("length", SettingId::length);
    // The numbers table, its texts as the panel draws them.
    out += ",\"numbers\":{\"headings\":[";
    // The headings change with usesReference, so they are written anew each time rather than
    // fixed.
    for (int c = 0; c < tablecolumns::count; ++c)
        out += (c ? "," : "") + quoted(tablecolumns::headingOf(tablecolumns::columns[c], runs.usesReference()));
    out += "],\"rows\":[";
    first = true;
    // One object per row from the numbers table, each with its cells in heading order.
    for (const tablecells::Row& row : tablecells::rows(model)) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"title\":" + quoted(row.name) + ",\"colour\":" + quoted(colour(row.look.colour)) +
               ",\"truth\":" + boolean(row.truth) + ",\"stop\":" +
               quoted(row.stopped) + ",\"cells\":[";
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            out += (c ? "," : "") + quoted(row.cells[c]);
        out += "]}";
    }
    // Closes the rows array, the numbers object and the outer object.
    return out + "]}}";
}

std::string tables()
{
    std::string out = "{\"settings\":[";
    bool first = true;
    // Every setting goes out here, the method set included, each with its choices.
    for (const Setting& s : settingsTable()) {
        if (!first)
            out += ",";
        first = false;
        out += "{\"name\":" + quoted(s.name) + ",\"label\":" + quoted(s.label) + ",\"unit\":" + quoted(s.unit) +
               ",\"kind\":" + quoted(kindName(s.kind)) + ",\"low\":" + number(s.low) + ",\"high\":" +
               number(s.high) + ",\"keyStep\":" + number(s.keyStep) + ",\"grid\":" + number(s.grid) +
               ",\"view\":" + boolean(s.view) + ",\"help\":" + quoted(s.help) + ",\"choices\":[";
        bool firstChoice = true;
        for (const SettingChoice& c : s.choices) {
            if (!firstChoice)
                out += ",";
            firstChoice = false;
            out += "{\"name\":" + quoted(c.name) + ",\"value\":" + number(c.value) + ",\"label\":" + quoted(c.label) + "}";
        }
        out += "]}";
    }
    out += "],\"commands\":[";
    first = true;
    for (const Command& c : commands()) {
        if (!first)
            out += ",";
        first = false;
        out += "{\"keys\":[";
        for (size_t i = 0; i < c.keys.size(); ++i)
            out += std::string(i ? "," : "") + "{\"code\":" + std::to_string(c.keys[i].code) + ",\"special\":" +
                   boolean(c.keys[i].special) + "}";
        out += "],\"keyName\":" + quoted(c.keyName) + ",\"help\":" + quoted(c.help) + ",\"labels\":[";
        for (size_t i = 0; i < c.labels.size(); ++i)
            out += std::string(i ? "," : "") + quoted(c.labels[i]);
        out += "],\"group\":" + quoted(groupName(c.group)) + ",\"act\":" + quoted(actName(c.act));
        // A "setting" key is written only for setting commands and for engine commands tied to a
        // setting other than the method set; method commands name their method by indexing the
        // method table with the command's method value.
        if (c.act == Act::setting || (c.act == Act::engine && c.setting != SettingId::methods))
            out += ",\"setting\":" + quoted(setting(c.setting).name);
        if (c.act == Act::method)
            out += ",\"method\":" + quoted(allMethods()[static_cast<size_t>(c.method)].name);
        out += "}";
    }
    return out + "]}";
}

std::string methodAdded(const MethodEditor::Outcome& outcome)
{
    // Each problem keeps its line as a JSON integer; the outcome's name is "" when nothing was
    // added.
    const auto problems = [](const std::vector<MethodEditor::Problem>& list) {
        std::string out = "[";
        for (size_t i = 0; i < list.size(); ++i)
            out += std::string(i ? "," : "") + "{\"line\":" + std::to_string(list[i].line) +
                   ",\"message\":" + quoted(list[i].message) + "}";
        return out + "]";
    };
    return std::string("{\"ok\":") + boolean(outcome.ok) + ",\"name\":" + quoted(outcome.name) +
           ",\"errors\":" + problems(outcome.errors) + ",\"warnings\":" + problems(outcome.warnings) + "}";
}

std::string start(const Experiment& experiment, const std::string& problem)
{
    // All four are strings, the problem included, so the page reads "" as no problem.
    return "{\"title\":" + quoted(experiment.title) + ",\"lookAt\":" + quoted(experiment.lookAt) +
           ",\"question\":" + quoted(experiment.question) + ",\"problem\":" + quoted(problem) + "}";
}

bool set(LabModel& model, const std::string& name, double value)
{
    if (name == "theta0") {
        // Any angle but straight down or straight up has an amplitude within the range.
        if (!std::isfinite(value))
            return false;
        // remainder brings the angle into -180 .. 180 and fabs into 0 .. 180 from the upward
        // vertical, so 180 - a is the swing from straight down: 150 and -150 both give 30, and 200
        // gives a = 160 and so 20.
        const double a = std::fabs(std::remainder(value, 360.0));
        if (180.0 - a < minAmplitudeDegrees || 180.0 - a > maxAmplitudeDegrees)
            return false;
        // The model is given the value as it came, not the reduced angle.
        model.setStartAngleDegrees(value);
        return true;
    }
    // Any other name goes to the model, which answers whether it took the value.
    return model.set(name, value);
}

}  // namespace pagestate
