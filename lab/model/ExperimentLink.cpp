/*
 * Turns an experiment into the fragment of a page address and back. experimentLink walks the
 * settings table, writes each row as a percent-escaped name=value pair, and appends each method
 * from a file as its method file text in base64url. parseExperimentLink starts from the default
 * experiment and hands the fragment to LinkReader, which checks the bounds, splits the pairs and
 * undoes their escapes. It then checks each value against its settings row and lays it over the
 * defaults. The names of shown methods are checked only after every pair is read, so that a
 * method= pair may come after the methods list that names it.
 */
#include "lab/model/ExperimentLink.h"

#include "pendulum/MethodFile.h"
#include "pendulum/Methods.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Base64url (RFC 4648, section 5) without padding.
std::string base64url(std::string_view bytes)
{
    std::string out;
    // Each group of three bytes makes four characters and a last group of n bytes makes n + 1, so
    // this reserves enough for either.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The count of real bytes in this group: 3, or 1 or 2 for the last group.
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        // Packs up to three bytes into 24 bits, with zeros after the last real byte.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // Writes n + 1 six-bit characters, which are enough to carry n bytes. For example, two
        // bytes give 16 bits, which fit in three characters, so no padding is written.
        for (std::size_t k = 0; k <= n; ++k)
            out += alphabet[(group >> (18 - 6 * k)) & 0x3F];
    }
    return out;
}

// The bytes, or false for a character outside the alphabet or a length no encoding has; padding
// at the end is allowed.
bool fromBase64url(std::string_view text, std::string& bytes)
{
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    // Only a length of 1 mod 4 is refused, because one character holds six bits and that is less
    // than a byte.
    if (text.size() % 4 == 1)
        return false;
    bytes.clear();
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        // std::strchr would find the alphabet's terminating NUL for a '\0' character, so a NUL is
        // refused before the search.
        const char* at = c ? std::strchr(alphabet, c) : nullptr;
        if (!at)
            return false;
        // The mask keeps only the last 24 bits so the shifts cannot overflow. Leftover bits that
        // make no full byte at the end are dropped.
        group = (group << 6 | static_cast<unsigned>(at - alphabet)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return true;
}

bool unreserved(char c)
{
    // The comma is kept unescaped so that the methods list stays readable in the address.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == ',';
}

std::string escaped(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (unreserved(c)) {
            out += c;
        } else {
            out += '%';
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text with its percent-escapes undone; false for a broken escape or for anything but
// printable ASCII, which no name or value holds.
bool unescaped(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // The escape needs two characters after '%', so an escape cut off at the end of the
            // text counts as broken.
            const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // The check runs on the decoded character too, so a %20 or %0A is refused just as a raw
        // space or newline would be.
        if (c <= ' ' || c > '~')
            return false;
        out += c;
    }
    return true;
}

// A piece of the link as a message may show it: printable, short.
std::string printable(std::string_view text)
{
    std::string out;
    // Only the first 40 bytes are shown, with '?' for anything that is not printable, and "..."
    // marks a longer piece.
    for (char c : text.substr(0, 40))
        out += c > ' ' && c <= '~' ? c : '?';
    return out + (text.size() > 40 ? "..." : "");
}

std::string shown(std::string_view text)
{
    return "\"" + printable(text) + "\"";
}

class LinkReader {
public:
    explicit LinkReader(ExperimentRead& result) : result(result) {}

    // "" when read, else what is wrong.
    std::string read(std::string_view link)
    {
        // Accepts the fragment with or without its leading '#'.
        if (!link.empty() && link.front() == '#')
            link.remove_prefix(1);
        // Checks the length before splitting, so a long link is refused before any of it is read.
        if (link.size() > maxLinkBytes)
            return "longer than " + std::to_string(maxLinkBytes / 1024) + " kB";
        std::vector<std::string_view> pairs;
        while (!link.empty()) {
            const std::size_t end = std::min(link.find('&'), link.size());
            // Empty pieces such as "a=1&&b=2" or a trailing '&' are skipped and do not count
            // toward maxLinkPairs.
            if (end > 0)
                pairs.push_back(link.substr(0, end));
            link.remove_prefix(std::min(end + 1, link.size()));
        }
        if (pairs.size() > maxLinkPairs)
            return "more than " + std::to_string(maxLinkPairs) + " name=value pairs";
        for (const std::string_view pair : pairs) {
            // Splits at the first '=', so a value may itself contain '='.
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                return shown(pair) + " is not name=value";
            std::string name, value;
            if (!unescaped(pair.substr(0, equals), name) || !unescaped(pair.substr(equals + 1), value))
                return shown(pair) + " holds a broken %-escape or a character no setting takes";
            std::string problem = readPair(name, value);
            if (!problem.empty())
                return problem;
        }
        return checkShown();
    }

private:
    Experiment& experiment() { return result.experiment; }

    std::string readPair(const std::string& name, const std::string& value)
    {
        if (name == "method")
            return readMethod(value);
        const Setting* row = findSetting(name);
        if (!row)
            return "unknown setting " + shown(name);
        // Each row may be given only once. The method set is tracked here too, so a second methods
        // pair is also refused.
        if (std::find(seen.begin(), seen.end(), row->id) != seen.end())
            return std::string(row->name) + " is given twice";
        seen.push_back(row->id);
        // The names are only gathered here and are checked in checkShown, after every method= pair
        // has been read. Empty names, as in "euler,,rk4", are skipped.
        if (row->kind == SettingKind::methodSet) {
            namesShown = true;
            experiment().shown.clear();
            std::size_t at = 0;
            while (at < value.size()) {
                const std::size_t end = std::min(value.find(',', at), value.size());
                if (end > at)
                    shownNames.push_back(value.substr(at, end - at));
                at = end + 1;
            }
            return "";
        }
        double v = 0.0;
        // A value must both parse and be accepted by its row. The fault message lists the values
        // the row takes.
        if (!parseSettingValue(*row, value, v) || !accepts(*row, v))
            return name + "=" + printable(value) + ": " + row->label + " takes " + valuesTaken(*row);
        // The default experiment holds an entry for every row, so the value replaces that entry in
        // place in its canonical form.
        for (LabModel::Change& c : experiment().settings)
            if (c.id == row->id)
                c.value = canonical(*row, v);
        return "";
    }

    std::string readMethod(const std::string& value)
    {
        // Methods are numbered from 1 in the order they appear. That name becomes the path in
        // parseMethodFile's messages, so those faults begin with "link".
        const std::string which = "method " + std::to_string(experiment().methods.size() + 1);
        // Refuses a method beyond the cap before its text is decoded or parsed.
        if (experiment().methods.size() >= static_cast<std::size_t>(LabModel::maxMethodsFromFiles))
            return "more than " + std::to_string(LabModel::maxMethodsFromFiles) + " methods from files";
        std::string text;
        if (!fromBase64url(value, text))
            return which + " is not base64url (A-Z, a-z, 0-9, - and _)";
        const MethodFileResult method = parseMethodFile(text, "link, " + which);
        if (!method.ok())
            return method.error;
        // Two methods with one name in one link are refused, but a name shared with a method
        // already in the registry is not checked here.
        for (const MethodDefinition& d : experiment().methods)
            if (d.name == method.definition.name)
                return which + ": a second method named \"" + d.name + "\"";
        experiment().methods.push_back(method.definition);
        result.warnings.insert(result.warnings.end(), method.warnings.begin(), method.warnings.end());
        return "";
    }

    std::string checkShown()
    {
        // When there is no methods pair, each method from the link is added to the shown names the
        // default experiment already holds.
        if (!namesShown) {
            for (const MethodDefinition& d : experiment().methods)
                experiment().shown.push_back(d.name);
            return "";
        }
        for (const std::string& name : shownNames) {
            // A name is known if it is in the registry or among this link's methods.
            bool known = findMethod(name) != nullptr;
            for (const MethodDefinition& d : experiment().methods)
                known = known || d.name == name;
            if (!known)
                return "methods: unknown method " + shown(name);
            // Repeated names are kept once, in the order the link first gives them.
            if (std::find(experiment().shown.begin(), experiment().shown.end(), name) == experiment().shown.end())
                experiment().shown.push_back(name);
        }
        return "";
    }

    ExperimentRead& result;
    std::vector<SettingId> seen;
    bool namesShown = false;
    std::vector<std::string> shownNames;
};

}  // namespace

std::string experimentLink(const Experiment& e)
{
    std::string link;
    const auto pair = [&link](std::string_view name, std::string_view value) {
        link += (link.empty() ? "" : "&") + escaped(name) + "=" + escaped(value);
    };
    // The pairs follow the table's order. A row without an entry in e.settings writes no pair,
    // while the methods list is always written, even when it is empty.
    for (const Setting& row : settingsTable()) {
        if (row.kind == SettingKind::methodSet) {
            std::string names;
            for (const std::string& name : e.shown)
                names += (names.empty() ? "" : ",") + name;
            pair(row.name, names);
            continue;
        }
        for (const LabModel::Change& c : e.settings)
            if (c.id == row.id)
                pair(row.name, settingValueText(row, c.value));
    }
    // The methods come last. Reading does not depend on this order, because shown names are
    // checked only at the end.
    for (const MethodDefinition& d : e.methods)
        pair("method", base64url(methodFileText(d)));
    return link;
}

ExperimentRead parseExperimentLink(std::string_view fragment)
{
    ExperimentRead result;
    result.experiment = defaultExperiment();
    LinkReader reader(result);
    const std::string problem = reader.read(fragment);
    if (!problem.empty()) {
        // Faults from a method file already start with "link, method N", so only the other faults
        // get the "link: " prefix.
        result.error = problem.rfind("link", 0) == 0 ? problem : "link: " + problem;
        // On any fault, the warnings from earlier methods are dropped and the experiment goes back
        // to the defaults, so nothing from a bad link is kept.
        result.warnings.clear();
        result.experiment = defaultExperiment();
    }
    return result;
}
