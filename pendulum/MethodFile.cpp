/*
 * Reads a method's TOML table into a MethodDefinition and writes a definition back as text. A
 * Reader walks the fields in a fixed order: name, title, colour, kind, a check for unknown fields,
 * then the tableau or the kicks and drifts. It stops at the first fault, which it records through
 * a pointer that read sets, while warnings pile up beside it and count only when the read
 * succeeds. readMethodTable prefixes every message with path and line. parseMethodFile and
 * readMethodFile put the TOML parse and the bounded file read before it, and loadMethodFile hands
 * the result to the registry.
 */
#include "pendulum/MethodFile.h"

#include "pendulum/Expression.h"
#include "pendulum/MethodTable.h"
#include "pendulum/TomlInput.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A fault: the line it stands on and what is wrong. The reader stops at the first.
struct Fault {
    int line;
    std::string what;
};

using tomlinput::inQuotes;
using tomlinput::lineOf;

class Reader {
public:
    // `tableLine`: where a missing field is said to be missing (the table's header in a document
    // that holds methods among other things, 1 in a method file).
    Reader(const toml::table& root, MethodFileResult& result, int tableLine)
        : root(root), result(result), tableLine(tableLine)
    {
    }

    // Fills result.definition; throws nothing, returns the first fault.
    bool read(Fault& fault)
    {
        // The pointer is stored first, since every fail writes through it. The && chain stops at
        // the first step that returns false, so the kind is known before knownFieldsOnly and the
        // coefficient readers run.
        this->fault = &fault;
        return readName() && readTitle() && readColour() && readKind() && knownFieldsOnly() &&
               (definition().scheme.kind == SchemeKind::RungeKutta ? readTableau() : readSplitting());
    }

private:
    MethodDefinition& definition() { return result.definition; }

    // Always returns false, so that a check can end with return fail(...).
    bool fail(int line, const std::string& what)
    {
        *fault = {line, what};
        return false;
    }

    // The field, or nullptr after a fault when it is missing.
    const toml::node* field(const char* key, int missingLine)
    {
        const toml::node* node = root.get(key);
        if (!node)
            fail(missingLine, std::string("the field \"") + key + "\" is missing");
        return node;
    }

    // A missing key is reported at tableLine and a wrong type at the key's own line; value is not
    // assigned on either fault.
    bool text(const char* key, std::string& value, const toml::node*& node)
    {
        node = field(key, tableLine);
        if (!node)
            return false;
        const auto* s = node->as_string();
        if (!s)
            return fail(lineOf(*node), std::string("\"") + key + "\" must be a string");
        value = s->get();
        return true;
    }

    bool readName()
    {
        const toml::node* node = nullptr;
        std::string& name = definition().name;
        if (!text("name", name, node))
            return false;
        // nameLine is stored for loadMethodFile, which places the registry's refusal of the
        // definition at this line.
        const int line = result.nameLine = lineOf(*node);
        // size() counts bytes, and a name holding any byte outside lowercase ASCII letters, digits
        // and hyphens is refused by the next loop anyway.
        if (name.empty() || name.size() > maxMethodNameLength)
            return fail(line, "the name must have 1 to " + std::to_string(maxMethodNameLength) + " characters");
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
                return fail(line, "the name " + inQuotes(name) +
                                      " may hold lowercase letters, digits and hyphens only (it is typed after --method)");
        if (reservedMethodName(name))
            return fail(line, "the name " + inQuotes(name) + " is taken by a built-in method or a word of --method");
        return true;
    }

    bool readTitle()
    {
        const toml::node* node = nullptr;
        std::string& title = definition().title;
        if (!text("title", title, node))
            return false;
        // The title goes through tomlinput::restored before its length is checked, so the 64-byte
        // bound applies to the restored text.
        title = tomlinput::restored(title);
        if (title.empty() || title.size() > maxMethodTitleLength)
            return fail(lineOf(*node), "the title must have 1 to " + std::to_string(maxMethodTitleLength) + " bytes");
        for (char c : title)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return fail(lineOf(*node), "the title holds a control character");
        return true;
    }

    bool readColour()
    {
        // The colour is optional: without it hasColour stays false.
        const toml::node* node = root.get("colour");
        if (!node)
            return true;
        const auto* s = node->as_string();
        // A value that is not a string becomes the empty string, so it fails the same shape test
        // as a malformed one: exactly '#' and six hex digits.
        const std::string colour = s ? s->get() : "";
        bool hex = colour.size() == 7 && colour[0] == '#';
        for (size_t i = 1; hex && i < 7; ++i)
            hex = std::isxdigit(static_cast<unsigned char>(colour[i])) != 0;
        if (!hex)
            return fail(lineOf(*node), "the colour must be a string \"#rrggbb\", such as \"#117733\"");
        // strtoul reads the six hex digits after '#', so "#117733" gives 0x117733.
        definition().colour = static_cast<unsigned>(std::strtoul(colour.c_str() + 1, nullptr, 16));
        definition().hasColour = true;
        return true;
    }

    bool readKind()
    {
        const toml::node* node = nullptr;
        std::string kind;
        if (!text("kind", kind, node))
            return false;
        // kindLine is where a missing A, b, kick or drift is reported.
        kindLine = lineOf(*node);
        if (kind == "runge-kutta")
            definition().scheme.kind = SchemeKind::RungeKutta;
        else if (kind == "splitting")
            definition().scheme.kind = SchemeKind::Splitting;
        else
            return fail(kindLine, "the kind " + inQuotes(kind) + " is neither \"runge-kutta\" nor \"splitting\"");
        return true;
    }

    bool knownFieldsOnly()
    {
        const bool rungeKutta = definition().scheme.kind == SchemeKind::RungeKutta;
        // The allowed keys depend on the kind, which is why this check runs after readKind; "kick"
        // is unknown in a Runge-Kutta table, and "A" is unknown in a splitting one.
        const std::vector<std::string> known = rungeKutta
            ? std::vector<std::string>{"name", "title", "colour", "kind", "A", "b", "c"}
            : std::vector<std::string>{"name", "title", "colour", "kind", "kick", "drift"};
        for (auto&& [key, node] : root) {
            bool found = false;
            for (const std::string& k : known)
                found = found || key.str() == k;
            if (!found)
                return fail(lineOf(node), "unknown field " + inQuotes(key.str()) +
                                              (rungeKutta ? " (a Runge-Kutta method has name, title, colour, kind, A, b and c)"
                                                          : " (a splitting method has name, title, colour, kind, kick and drift)"));
        }
        return true;
    }

    // One coefficient: a TOML number or a string of arithmetic, finite either way.
    bool value(const toml::node& node, const std::string& what, double& v)
    {
        const int line = lineOf(node);
        // A string is evaluated as arithmetic. On failure, the evaluator's message, with its
        // character position, follows the coefficient's name and its text.
        if (const auto* s = node.as_string()) {
            const ExpressionValue e = evaluateExpression(s->get());
            if (!e.ok())
                return fail(line, what + " = " + inQuotes(s->get()) + ": " + e.error);
            v = e.value;
            return true;
        }
        if (node.is_integer() || node.is_floating_point()) {
            // value<double> converts an integer too. A missing result becomes NaN, so it meets the
            // same finite test as a non-finite float in the file.
            v = node.value<double>().value_or(NAN);
            if (!std::isfinite(v))
                return fail(line, what + " is not a finite number");
            return true;
        }
        return fail(line, what + " must be a number or a string of arithmetic such as \"1/6\"");
    }

    // A list of coefficients, with its length checked against `expected` (0: any, 1 to maxStages).
    bool list(const toml::node& node, const std::string& what, int expected, const std::string& expectedWhy,
              double* values, int& count)
    {
        const int line = lineOf(node);
        const auto* array = node.as_array();
        if (!array)
            return fail(line, what + " must be an array of values, such as [\"1/2\", \"1/2\"]");
        // The length test against expected runs before the empty and maxStages tests, so a wrong
        // length names the count wanted. Values are written only after count is known to be at
        // most maxStages.
        count = static_cast<int>(array->size());
        if (expected > 0 && count != expected)
            return fail(line, what + " has " + std::to_string(count) + (count == 1 ? " value" : " values") + ", not " +
                                  std::to_string(expected) + " " + expectedWhy);
        if (count == 0)
            return fail(line, what + " is empty");
        if (count > maxStages)
            return fail(line, what + " has " + std::to_string(count) + " values: at most " +
                                  std::to_string(maxStages) + " stages");
        for (int i = 0; i < count; ++i)
            if (!value(*array->get(static_cast<size_t>(i)), what + "[" + std::to_string(i + 1) + "]", values[i]))
                return false;
        return true;
    }

    bool readTableau()
    {
        ButcherTableau& t = definition().scheme.tableau;
        const toml::node* a = field("A", kindLine);
        if (!a)
            return false;
        const auto* rows = a->as_array();
        if (!rows)
            return fail(lineOf(*a), "A must be an array of rows, such as [[0, 0], [\"1/2\", 0]]");
        const int s = static_cast<int>(rows->size());
        if (s == 0)
            return fail(lineOf(*a), "A is empty");
        if (s > maxStages)
            return fail(lineOf(*a), "A has " + std::to_string(s) + " rows: at most " + std::to_string(maxStages) +
                                        " stages");
        // t.stages is set before the rows are read, and each row must have exactly s values, which
        // makes A square.
        t.stages = s;
        for (int i = 0; i < s; ++i) {
            const toml::node& row = *rows->get(static_cast<size_t>(i));
            int count = 0;
            // With s = 3, a row of two values fails as "A row 2 has 2 values, not 3 (A must be s x
            // s: it has 3 rows)".
            if (!list(row, "A row " + std::to_string(i + 1), s,
                      "(A must be s x s: it has " + std::to_string(s) + " rows)", t.a[i], count))
                return false;
        }
        const std::string perStage = "(one per stage: A has " + std::to_string(s) + " rows)";
        const toml::node* b = field("b", kindLine);
        int count = 0;
        // A missing b or a wrongly sized b stops the read here; for a missing one, field has
        // already recorded the fault.
        if (!b || !list(*b, "b", s, perStage, t.b, count))
            return false;
        if (const toml::node* c = root.get("c")) {
            if (!list(*c, "c", s, perStage, t.c, count))
                return false;
            // A given c is kept as typed. Only the first entry differing from its row sum of A by
            // more than a relative 1e-12 is warned about, then the loop breaks.
            for (int i = 0; i < s; ++i) {
                double rowSum = 0.0;
                for (int j = 0; j < s; ++j)
                    rowSum += t.a[i][j];
                if (std::fabs(t.c[i] - rowSum) > 1e-12 * std::max(1.0, std::fabs(rowSum))) {
                    warn(lineOf(*c), "c[" + std::to_string(i + 1) + "] is not the sum of A's row " +
                                         std::to_string(i + 1) +
                                         ": the order conditions assume it is, and the stage sees the drive at "
                                         "another time than its state's");
                    break;
                }
            }
        } else {
            // Without c, each c_i is summed from A's row into t.c with +=, so its entries must
            // start at 0.
            for (int i = 0; i < s; ++i)
                for (int j = 0; j < s; ++j)
                    t.c[i] += t.a[i][j];
        }
        // Weights that do not sum to 1 only draw a warning, so the method still loads.
        warnUnlessOne(t.b, s, lineOf(*b), "the weights b");
        return true;
    }

    bool readSplitting()
    {
        SplittingScheme& s = definition().scheme.splitting;
        const toml::node* kick = field("kick", kindLine);
        int count = 0;
        // kick accepts any length from 1 to maxStages and sets the stage count that drift must
        // match.
        if (!kick || !list(*kick, "kick", 0, "", s.kick, count))
            return false;
        s.stages = count;
        const toml::node* drift = field("drift", kindLine);
        if (!drift || !list(*drift, "drift", s.stages, "(as many as kick)", s.drift, count))
            return false;
        warnUnlessOne(s.kick, s.stages, lineOf(*kick), "the kicks");
        warnUnlessOne(s.drift, s.stages, lineOf(*drift), "the drifts");
        return true;
    }

    // Warnings are collected here, and readMethodTable turns them into messages only when read
    // succeeds.
    void warn(int line, const std::string& what) { pendingWarnings.push_back({line, what}); }

    void warnUnlessOne(const double* values, int count, int line, const std::string& what)
    {
        double total = 0.0;
        double size = 0.0;
        for (int i = 0; i < count; ++i) {
            total += values[i];
            size += std::fabs(values[i]);
        }
        // The allowance is relative to the sum of magnitudes: kicks of 2 and -1 sum to 1 with size
        // 3, so a deviation up to 3e-12 passes.
        if (std::fabs(total - 1.0) > 1e-12 * std::max(1.0, size)) {
            char shown[32];
            // %.10g keeps the shown sum short: a total of 0.9 prints as 0.9.
            std::snprintf(shown, sizeof shown, "%.10g", total);
            warn(line, what + " sum to " + shown + ", not 1: the method is not consistent (it does not follow the "
                              "motion however small the step)");
        }
    }

public:
    std::vector<Fault> pendingWarnings;

private:
    const toml::table& root;
    MethodFileResult& result;
    Fault* fault = nullptr;
    int tableLine = 1;
    int kindLine = 1;
};

}  // namespace

MethodFileResult readMethodTable(const toml::table& table, const std::string& path, int tableLine)
{
    MethodFileResult result;
    // at builds the "path:line: " prefix that every message takes.
    const auto at = [&](int line) { return path + ":" + std::to_string(line) + ": "; };
    Reader reader(table, result, tableLine);
    // The fault starts at tableLine, and read overwrites it on any failure.
    Fault fault{tableLine, ""};
    // On a fault, the warnings gathered so far are dropped, and the definition is returned partly
    // filled.
    if (!reader.read(fault)) {
        result.error = at(fault.line) + fault.what;
        return result;
    }
    for (const Fault& w : reader.pendingWarnings)
        result.warnings.push_back(at(w.line) + "warning: " + w.what);
    return result;
}

MethodFileResult parseMethodFile(std::string_view text, const std::string& path)
{
    tomlinput::Document document = tomlinput::parse(text, path, maxMethodFileBytes, "64 kB");
    // A parse failure's message is returned as it stands, without a line prefix added here.
    if (!document.root) {
        MethodFileResult result;
        result.error = document.error;
        return result;
    }
    return readMethodTable(*document.root, path, 1);
}

MethodFileResult readMethodFile(const std::string& path)
{
    std::string text;
    // A failed read marks the result unreadable, since its message carries no line.
    const std::string unread = tomlinput::readBounded(path, maxMethodFileBytes, text);
    if (!unread.empty()) {
        MethodFileResult result;
        result.error = unread;
        result.unreadable = true;
        return result;
    }
    return parseMethodFile(text, path);
}

std::string loadMethodFile(const std::string& path, std::vector<std::string>& warnings, Method* added)
{
    MethodFileResult read = readMethodFile(path);
    // The file's warnings are appended before the outcome is checked.
    warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
    if (!read.ok())
        return read.error;
    // A refusal by addMethod is prefixed with the path and the name's line.
    const std::string problem = addMethod(read.definition, added);
    if (!problem.empty())
        return path + ":" + std::to_string(read.nameLine) + ": " + problem;
    return "";
}

MethodDefinition methodDefinition(const MethodInfo& info)
{
    MethodDefinition d;
    d.name = info.name;
    d.title = info.title;
    d.colour = info.colour;
    // A registry row always has a colour, so hasColour is set; a row without a scheme keeps the
    // default scheme.
    d.hasColour = true;
    if (info.scheme)
        d.scheme = *info.scheme;
    return d;
}

std::string methodFileText(const MethodDefinition& d)
{
    using tomlinput::number;
    const auto list = [](const double* values, int count) {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
            text += (i ? ", " : "") + number(values[i]);
        return text + "]";
    };
    char colour[8];
    // Masking to 24 bits keeps the text at seven characters plus the terminator, which fits
    // colour[8].
    std::snprintf(colour, sizeof colour, "#%06x", d.colour & 0xFFFFFFu);
    std::string text = "name = " + tomlinput::basicString(d.name) + "\ntitle = " + tomlinput::basicString(d.title) + "\n";
    if (d.hasColour)
        text += "colour = \"" + std::string(colour) + "\"\n";
    if (d.scheme.kind == SchemeKind::Splitting) {
        const SplittingScheme& s = d.scheme.splitting;
        text += "kind = \"splitting\"\nkick = " + list(s.kick, s.stages) + "\ndrift = " + list(s.drift, s.stages) + "\n";
        return text;
    }
    const ButcherTableau& t = d.scheme.tableau;
    text += "kind = \"runge-kutta\"\nA = [";
    for (int i = 0; i < t.stages; ++i)
        text += (i ? ",\n     " : "") + list(t.a[i], t.stages);
    // c is always written, even when it equals the row sums, so reading the text back takes it as
    // given rather than recomputing it.
    text += "]\nb = " + list(t.b, t.stages) + "\nc = " + list(t.c, t.stages) + "\n";
    return text;
}
