#include "lab/present/PageState.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pagestate {
namespace {

// Doubles as JSON numbers: shortest exact form, so that the page reads back what the lab holds.
std::string number(double v)
{
    if (!std::isfinite(v))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    for (int digits = 1; digits <= 17; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, v);
        if (std::strtod(shorter, nullptr) == v)
            return shorter;
    }
    return text;
}

// Names and titles are the program's own ASCII texts; quotes and backslashes are escaped anyway.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string colour(unsigned rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

const char* boolean(bool b)
{
    return b ? "true" : "false";
}

const char* chartName(ChartMode mode)
{
    switch (mode) {
    case ChartMode::angle: return "\"angle\"";
    case ChartMode::angleError: return "\"angle-error\"";
    case ChartMode::energy: break;
    }
    return "\"energy\"";
}

}  // namespace

std::string json(const LabState& lab)
{
    std::string out = "{\"methods\":[";
    bool first = true;
    for (const MethodInfo& info : allMethods()) {
        if (!first)
            out += ",";
        first = false;
        out += "{\"name\":" + quoted(info.name) + ",\"title\":" + quoted(info.title) +
               ",\"key\":" + quoted(std::string(1, info.labKey)) + ",\"colour\":" +
               quoted(colour(info.colour)) + ",\"shown\":" + boolean(lab.shown(info.method)) + "}";
    }
    out += "],\"exact\":";
    out += boolean(lab.exactShown());
    out += ",\"paused\":";
    out += boolean(lab.paused());
    out += ",\"h\":" + number(lab.stepSize()) + ",\"speed\":" + number(lab.speed());
    out += ",\"theta0\":" + number(lab.startAngleDegrees());
    out += ",\"amplitude\":" + number(lab.startAmplitude().degrees);
    out += ",\"side\":";
    out += lab.startAmplitude().side == Side::Left ? "\"left\"" : "\"right\"";
    out += ",\"gravity\":" + number(lab.params().gravity) + ",\"planet\":" +
           quoted(lab.planet().name) + ",\"planets\":[";
    first = true;
    for (const Planet& p : planets()) {
        if (!first)
            out += ",";
        first = false;
        out += "{\"name\":" + quoted(p.name) + ",\"gravity\":" + number(p.gravity) + "}";
    }
    out += "],\"length\":" + number(lab.params().length) + ",\"time\":" + number(lab.time());
    out += ",\"chart\":";
    out += chartName(lab.chartMode());
    out += ",\"friction\":" + number(lab.params().damping) + ",\"drive\":";
    out += boolean(lab.driven());
    out += ",\"section\":";
    out += boolean(lab.sectionShown());
    out += ",\"cloud\":";
    out += boolean(lab.cloudShown());
    out += ",\"cloudPoints\":" + std::to_string(lab.cloudPoints());
    out += ",\"hMin\":" + number(LabState::minStepSize) + ",\"hMax\":" +
           number(LabState::maxStepSize);
    out += ",\"speedMin\":" + number(LabState::minSpeed) + ",\"speedMax\":" +
           number(LabState::maxSpeed);
    out += ",\"amplitudeMin\":" + number(minAmplitudeDegrees) + ",\"amplitudeMax\":" +
           number(maxAmplitudeDegrees);
    out += ",\"lengthMin\":" + number(LabState::minLength) + ",\"lengthMax\":" +
           number(LabState::maxLength) + "}";
    return out;
}

bool set(LabState& lab, const std::string& name, double value)
{
    if (!std::isfinite(value))
        return false;
    if (name == "theta0") {
        // Any angle but straight down or straight up has an amplitude within the range.
        const double a = std::fabs(std::remainder(value, 360.0));
        if (180.0 - a < minAmplitudeDegrees || 180.0 - a > maxAmplitudeDegrees)
            return false;
        lab.setStartAngleDegrees(value);
        return true;
    }
    if (name == "amplitude") {
        if (value < minAmplitudeDegrees || value > maxAmplitudeDegrees)
            return false;
        lab.setStartAmplitude({value, lab.startAmplitude().side});
        return true;
    }
    if (name == "gravity") {
        // The presets in turn until the one asked for; the lab knows no others.
        bool known = false;
        for (const Planet& p : planets())
            known = known || std::fabs(p.gravity - value) < 1e-9;
        if (!known)
            return false;
        for (size_t i = 0; i < planets().size(); ++i) {
            if (std::fabs(lab.planet().gravity - value) < 1e-9)
                return true;
            lab.nextPlanet();
        }
        return false;
    }
    if (name == "length") {
        const double halves = value * 2.0;
        if (std::fabs(halves - std::round(halves)) > 1e-9)
            return false;
        if (std::fabs(value - lab.params().length) < 1e-12)
            return true;
        return lab.changeLength(std::round(halves) / 2.0 - lab.params().length);
    }
    return false;
}

}  // namespace pagestate
