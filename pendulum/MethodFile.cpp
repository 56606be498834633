// The only place that reads TOML: toml++, header-only and without exceptions, so that the browser
// build reads method files with the same code.
//
// toml++ 3.3 asserts things of its input that malformed input breaks (a table header "[ = 1"), and
// where NDEBUG is defined a clang build turns each of those assertions into an assumption the
// optimiser may build on: undefined behaviour. Its checks are made no-ops here instead, whatever
// the build, and the parser goes on to report the fault as it reports any other.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include "pendulum/MethodFile.h"

#include "pendulum/Expression.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A fault: the line it stands on and what is wrong. The reader stops at the first.
struct Fault {
    int line;
    std::string what;
};

int lineOf(const toml::node& node)
{
    return static_cast<int>(node.source().begin.line);
}

// What the parser is given. The toml++ of Debian 12 (3.3) takes undefined turns on some characters
// outside ASCII wherever they stand: asking whether U+00A1 ("¡", and the accented Latin letters,
// Greek, Cyrillic after it) is whitespace reaches code marked unreachable, and U+2028 after a comma
// in an array breaks an assumption of its value parser. So it is given ASCII and characters beyond
// the Basic Multilingual Plane only: every character from U+0080 to U+FFFF moved to U+F0080 to
// U+FFFFF (Private Use Area), which it handles as any other letter in strings and comments and
// refuses elsewhere, as TOML does; the title gets them back. A file holding characters of that
// private stretch itself would come back changed, so it is refused, as are control characters,
// which TOML allows nowhere but tab and line ends. A leading byte order mark is dropped.
constexpr unsigned movedBy = 0xF0000;

void appendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point of the UTF-8 sequence at `at` and its length; 0 and 1 for ASCII and for bytes that
// start no well-formed sequence (the parser says what is wrong with those).
unsigned codePointAt(std::string_view text, size_t at, size_t& length)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(text[i])); };
    const auto continued = [&](size_t n) {
        for (size_t i = 1; i <= n; ++i)
            if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80)
                return false;
        return true;
    };
    length = 1;
    unsigned cp = 0;
    if ((byte(at) & 0xE0) == 0xC0 && continued(1)) {
        length = 2;
        cp = ((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        return cp >= 0x80 ? cp : (length = 1, 0);
    }
    if ((byte(at) & 0xF0) == 0xE0 && continued(2)) {
        length = 3;
        cp = ((byte(at) & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : (length = 1, 0);
    }
    if ((byte(at) & 0xF8) == 0xF0 && continued(3)) {
        length = 4;
        cp = ((byte(at) & 0x07) << 18) | ((byte(at + 1) & 0x3F) << 12) | ((byte(at + 2) & 0x3F) << 6) |
             (byte(at + 3) & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? cp : (length = 1, 0);
    }
    return 0;
}

// The text for the parser, or "" and a fault.
std::string forParser(std::string_view text, int& faultLine, std::string& fault)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    int line = 1;
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            char shown[8];
            std::snprintf(shown, sizeof shown, "U+%04X", c);
            faultLine = line;
            fault = std::string("not TOML: a control character (") + shown + ") stands here";
            return "";
        }
        size_t length = 1;
        const unsigned cp = codePointAt(text, at, length);
        if (cp >= movedBy + 0x80 && cp <= movedBy + 0xFFFF) {
            faultLine = line;
            fault = "a character of the Private Use Area from U+F0080 to U+FFFFF stands here";
            return "";
        }
        if (cp >= 0x80 && cp <= 0xFFFF)
            appendUtf8(out, movedBy + cp);
        else
            out.append(text.substr(at, length));
        line += c == '\n';
        at += length;
    }
    return out;
}

// The parser's text with the moved characters back where they were.
std::string restored(std::string_view text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        const unsigned cp = codePointAt(text, at, length);
        if (cp >= movedBy + 0x80 && cp <= movedBy + 0xFFFF)
            appendUtf8(out, cp - movedBy);
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

// A key or a value as a message may quote it: printable, and short.
std::string inQuotes(std::string_view text)
{
    std::string shown;
    for (char c : restored(text.substr(0, 40)))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

class Reader {
public:
    Reader(const toml::table& root, MethodFileResult& result) : root(root), result(result) {}

    // Fills result.definition; throws nothing, returns the first fault.
    bool read(Fault& fault)
    {
        this->fault = &fault;
        return readName() && readTitle() && readColour() && readKind() && knownFieldsOnly() &&
               (definition().scheme.kind == SchemeKind::RungeKutta ? readTableau() : readSplitting());
    }

private:
    MethodDefinition& definition() { return result.definition; }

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

    bool text(const char* key, std::string& value, const toml::node*& node)
    {
        node = field(key, 1);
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
        const int line = result.nameLine = lineOf(*node);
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
        title = restored(title);
        if (title.empty() || title.size() > maxMethodTitleLength)
            return fail(lineOf(*node), "the title must have 1 to " + std::to_string(maxMethodTitleLength) + " bytes");
        for (char c : title)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return fail(lineOf(*node), "the title holds a control character");
        return true;
    }

    bool readColour()
    {
        const toml::node* node = root.get("colour");
        if (!node)
            return true;
        const auto* s = node->as_string();
        const std::string colour = s ? s->get() : "";
        bool hex = colour.size() == 7 && colour[0] == '#';
        for (size_t i = 1; hex && i < 7; ++i)
            hex = std::isxdigit(static_cast<unsigned char>(colour[i])) != 0;
        if (!hex)
            return fail(lineOf(*node), "the colour must be a string \"#rrggbb\", such as \"#117733\"");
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
        if (const auto* s = node.as_string()) {
            const ExpressionValue e = evaluateExpression(s->get());
            if (!e.ok())
                return fail(line, what + " = " + inQuotes(s->get()) + ": " + e.error);
            v = e.value;
            return true;
        }
        if (node.is_integer() || node.is_floating_point()) {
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
        t.stages = s;
        for (int i = 0; i < s; ++i) {
            const toml::node& row = *rows->get(static_cast<size_t>(i));
            int count = 0;
            if (!list(row, "A row " + std::to_string(i + 1), s,
                      "(A must be s x s: it has " + std::to_string(s) + " rows)", t.a[i], count))
                return false;
        }
        const std::string perStage = "(one per stage: A has " + std::to_string(s) + " rows)";
        const toml::node* b = field("b", kindLine);
        int count = 0;
        if (!b || !list(*b, "b", s, perStage, t.b, count))
            return false;
        if (const toml::node* c = root.get("c")) {
            if (!list(*c, "c", s, perStage, t.c, count))
                return false;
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
            for (int i = 0; i < s; ++i)
                for (int j = 0; j < s; ++j)
                    t.c[i] += t.a[i][j];
        }
        warnUnlessOne(t.b, s, lineOf(*b), "the weights b");
        return true;
    }

    bool readSplitting()
    {
        SplittingScheme& s = definition().scheme.splitting;
        const toml::node* kick = field("kick", kindLine);
        int count = 0;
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

    void warn(int line, const std::string& what) { pendingWarnings.push_back({line, what}); }

    void warnUnlessOne(const double* values, int count, int line, const std::string& what)
    {
        double total = 0.0;
        double size = 0.0;
        for (int i = 0; i < count; ++i) {
            total += values[i];
            size += std::fabs(values[i]);
        }
        if (std::fabs(total - 1.0) > 1e-12 * std::max(1.0, size)) {
            char shown[32];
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
    int kindLine = 1;
};

}  // namespace

MethodFileResult parseMethodFile(std::string_view text, const std::string& path)
{
    MethodFileResult result;
    const auto at = [&](int line) { return path + ":" + std::to_string(line) + ": "; };
    if (text.size() > maxMethodFileBytes) {
        result.error = at(1) + "the file is larger than 64 kB";
        return result;
    }
    int unparsableLine = 0;
    std::string unparsable;
    const std::string moved = forParser(text, unparsableLine, unparsable);
    if (!unparsable.empty()) {
        result.error = at(unparsableLine) + unparsable;
        return result;
    }
    toml::parse_result parsed = toml::parse(moved, path);
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        result.error = at(static_cast<int>(std::max<toml::source_index>(e.source().begin.line, 1))) +
                       "not TOML: " + std::string(e.description());
        return result;
    }
    Reader reader(parsed.table(), result);
    Fault fault{1, ""};
    if (!reader.read(fault)) {
        result.error = at(fault.line) + fault.what;
        result.warnings.clear();
        return result;
    }
    for (const Fault& w : reader.pendingWarnings)
        result.warnings.push_back(at(w.line) + "warning: " + w.what);
    return result;
}

MethodFileResult readMethodFile(const std::string& path)
{
    MethodFileResult result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.error = path + ": cannot be read (" + std::strerror(errno) + ")";
        result.unreadable = true;
        return result;
    }
    // one byte more than allowed tells a file that is too large
    std::string text(maxMethodFileBytes + 1, '\0');
    const size_t n = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        result.error = path + ": cannot be read";
        result.unreadable = true;
        return result;
    }
    text.resize(n);
    return parseMethodFile(text, path);
}

std::string loadMethodFile(const std::string& path, std::vector<std::string>& warnings, Method* added)
{
    MethodFileResult read = readMethodFile(path);
    warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
    if (!read.ok())
        return read.error;
    const std::string problem = addMethod(read.definition, added);
    if (!problem.empty())
        return path + ":" + std::to_string(read.nameLine) + ": " + problem;
    return "";
}
