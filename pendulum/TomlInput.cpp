#include "pendulum/TomlInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tomlinput {
namespace {

// What the parser is given. The toml++ of Debian 12 (3.3) takes undefined turns on some characters
// outside ASCII wherever they stand: asking whether U+00A1 ("¡", and the accented Latin letters,
// Greek, Cyrillic after it) is whitespace reaches code marked unreachable, and U+2028 after a comma
// in an array breaks an assumption of its value parser. So it is given ASCII and characters beyond
// the Basic Multilingual Plane only: every character from U+0080 to U+FFFF moved to U+F0080 to
// U+FFFFF (Private Use Area), which it handles as any other letter in strings and comments and
// refuses elsewhere, as TOML does; strings taken from the document get them back (restored). A
// file holding characters of that private stretch itself would come back changed, so it is
// refused, as are control characters, which TOML allows nowhere but tab and line ends. A leading
// byte order mark is dropped.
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

}  // namespace

Document parse(std::string_view text, const std::string& path, std::size_t maxBytes, const char* sizeText)
{
    Document document;
    const auto at = [&](int line) { return path + ":" + std::to_string(line) + ": "; };
    if (text.size() > maxBytes) {
        document.error = at(1) + "the file is larger than " + sizeText;
        return document;
    }
    int unparsableLine = 0;
    std::string unparsable;
    const std::string moved = forParser(text, unparsableLine, unparsable);
    if (!unparsable.empty()) {
        document.error = at(unparsableLine) + unparsable;
        return document;
    }
    toml::parse_result parsed = toml::parse(moved, path);
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        // the parser quotes what it saw, which may be a line break or a moved character
        std::string description;
        for (char c : restored(e.description())) {
            if (c == '\n' || c == '\r')
                description += c == '\n' ? "\\n" : "\\r";
            else
                description += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        }
        document.error = at(static_cast<int>(std::max<toml::source_index>(e.source().begin.line, 1))) +
                         "not TOML: " + description;
        return document;
    }
    document.root = std::move(parsed).table();
    return document;
}

int lineOf(const toml::node& node)
{
    return std::max(1, static_cast<int>(node.source().begin.line));
}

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

std::string inQuotes(std::string_view text)
{
    std::string shown;
    for (char c : restored(text.substr(0, 40)))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

std::string basicString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(double value)
{
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

std::string readBounded(const std::string& path, std::size_t maxBytes, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return path + ": cannot be read (" + std::strerror(errno) + ")";
    // one byte more than allowed tells a file that is too large
    text.assign(maxBytes + 1, '\0');
    const std::size_t n = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return path + ": cannot be read";
    text.resize(n);
    return "";
}

}  // namespace tomlinput
