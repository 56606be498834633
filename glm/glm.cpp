// Wavefront OBJ/MTL reader, unit-cube fitting, normals and drawing.
//
// Facet normal of triangle (A, B, C):  n = (B - A) x (C - A) / |(B - A) x (C - A)|
// Vertex normal at v: the normalised sum of the facet normals f of the triangles around v with
// f . f_ref > cos(angle), f_ref being the facet normal of the last triangle that uses v.
// Unit-cube fit per axis: c' = (c - (max + min) / 2) * 2 / max over axes of (|max| + |min|).

#include "glm/glm.h"

#include "glm/FloatChars.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// A broken precondition is a programming error: stop whatever the build type.
#define GLM_REQUIRE(expr)                                                                         \
    do {                                                                                          \
        if (!(expr)) {                                                                            \
            std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__,       \
                         __func__, #expr);                                                        \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace {

constexpr double kPi = 3.141592653589793;
constexpr uint32_t kMaxCount = std::numeric_limits<uint32_t>::max() - 1;

char* copyText(std::string_view text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void setError(GlmError& error, const char* function, const ObjText& file, uint32_t line,
              const char* format, ...) __attribute__((format(printf, 5, 6)));

void setError(GlmError& error, const char* function, const ObjText& file, uint32_t line,
              const char* format, ...)
{
    char what[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof what, format, args);
    va_end(args);
    error.toStdout = false;
    error.message = std::string(function) + " failed: " + file.name + ":" + std::to_string(line) +
                    ": " + what + "\n";
}

// Text from the file as a message shows it: a NUL byte would end the message early, so it
// appears as \0.
std::string printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

// Quoting a word from the file in a message: cut long ones short.
std::string quoted(std::string_view word)
{
    constexpr size_t kShown = 40;
    std::string text = "\"" + printable(word.substr(0, kShown));
    if (word.size() > kShown)
        text += "...";
    return text + "\"";
}

// Character classes of the OBJ and MTL text, one table lookup per test.
enum : uint8_t { kBlank = 1, kLineEnd = 2, kComment = 4 };

struct CharClasses {
    uint8_t of[256] = {};
    constexpr CharClasses()
    {
        of[uint8_t(' ')] = of[uint8_t('\t')] = of[uint8_t('\r')] = of[uint8_t('\v')] = of[uint8_t('\f')] = kBlank;
        of[uint8_t('\n')] = kLineEnd;
        of[uint8_t('#')] = kComment;
    }
};
constexpr CharClasses kClasses;

inline bool isBlank(char c)
{
    return kClasses.of[uint8_t(c)] & kBlank;
}

// A keyword ends at a blank or the line end.
inline bool endsKeyword(char c)
{
    return kClasses.of[uint8_t(c)] & (kBlank | kLineEnd);
}

#ifdef __SSE2__
// Set bits of every byte value, for counting in masks of 16 bits.
struct BitCounts {
    uint8_t of[256] = {};
    constexpr BitCounts()
    {
        for (int i = 1; i < 256; ++i)
            of[i] = uint8_t(of[i / 2] + (i & 1));
    }
};
constexpr BitCounts kBitCounts;

inline unsigned bitCount16(unsigned x)
{
    return kBitCounts.of[x & 0xFF] + kBitCounts.of[x >> 8];
}

inline unsigned byteMask(__m128i bytes, char c)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// Blanks and line ends: the space, and \t \n \v \f \r, which are the codes 9 to 13.
inline unsigned separatorMask(__m128i bytes)
{
    const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8(9));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
    return unsigned(_mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))));
}
#endif

// The next line end at or after p, or end. Lines are short, so an inline scan beats a call.
inline const char* findLineEnd(const char* p, const char* end)
{
#ifdef __SSE2__
    for (; end - p >= 16; p += 16) {
        const unsigned newline = byteMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), '\n');
        if (newline)
            return p + __builtin_ctz(newline);
    }
#endif
    while (p < end && *p != '\n')
        ++p;
    return p;
}

// Counts the words from p up to the line end or a comment, and returns where that is.
const char* countCorners(const char* p, const char* end, uint64_t& words)
{
    words = 0;
    unsigned previousBlank = 1;
#ifdef __SSE2__
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned stop = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('#')))));
        // A line end counts as a blank here; nothing from it on is counted.
        const unsigned blanks = separatorMask(bytes);
        const unsigned before = stop ? (1u << __builtin_ctz(stop)) - 1 : 0xFFFFu;
        words += bitCount16(((blanks << 1) | previousBlank) & ~blanks & before);
        if (stop)
            return p + __builtin_ctz(stop);
        previousBlank = blanks >> 15;
    }
#endif
    for (; p < end && *p != '\n' && *p != '#'; ++p) {
        const unsigned blank = isBlank(*p);
        words += previousBlank & (blank ^ 1u);
        previousBlank = blank;
    }
    return p;
}

// Some editors save text as UTF-16 and start it with a byte-order mark: FE FF big-endian, FF FE
// little-endian.
bool isUtf16(const ObjText& file)
{
    if (file.size < 2)
        return false;
    const unsigned char first = static_cast<unsigned char>(file.data[0]);
    const unsigned char second = static_cast<unsigned char>(file.data[1]);
    return (first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE);
}

void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 text with its byte-order mark, as UTF-8 without one; line numbers stay as they were.
// False with a message naming the line when the text is not valid UTF-16.
bool utf16ToUtf8(const ObjText& file, const char* function, std::string& out, GlmError& error)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data);
    const bool bigEndian = bytes[0] == 0xFE;
    auto unit = [&](size_t i) {
        return bigEndian ? uint32_t(bytes[i]) << 8 | bytes[i + 1] : uint32_t(bytes[i + 1]) << 8 | bytes[i];
    };
    out.clear();
    out.reserve(file.size / 2);
    uint32_t line = 1;
    size_t i = 2;
    for (; i + 1 < file.size; i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xE000) {
            // A high surrogate and a low one make one character beyond the first 65,536.
            const bool paired = c < 0xDC00 && i + 3 < file.size && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000;
            if (!paired) {
                setError(error, function, file, line, "UTF-16 text has an unpaired surrogate %04X", unsigned(c));
                return false;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        }
        if (c == '\n')
            ++line;
        appendUtf8(out, c);
    }
    if (i < file.size) {
        setError(error, function, file, line, "UTF-16 text ends in the middle of a character");
        return false;
    }
    return true;
}

// Walks a text held in memory line by line; nothing here stops at a NUL byte.
struct Cursor {
    const char* p;
    const char* end;
    uint32_t    line = 1;

    explicit Cursor(const ObjText& file) : p(file.data), end(file.data + file.size)
    {
        // Editors on some systems start UTF-8 files with a byte-order mark.
        if (file.size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            p += 3;
    }

    bool done() const { return p >= end; }

    void skipBlanks()
    {
        while (p < end && isBlank(*p))
            ++p;
    }

    std::string_view word()
    {
        skipBlanks();
        const char* start = p;
        while (p < end && !endsKeyword(*p))
            ++p;
        return {start, size_t(p - start)};
    }

    // Everything up to the line end, without the line end and without trailing carriage returns.
    std::string_view restOfLine()
    {
        const char* start = p;
        p = findLineEnd(p, end);
        const char* last = p;
        while (last > start && last[-1] == '\r')
            --last;
        return {start, size_t(last - start)};
    }

    void nextLine()
    {
        // Lines read to their end need no search.
        if (p >= end || *p != '\n')
            p = findLineEnd(p, end);
        if (p < end) {
            ++p;
            ++line;
        }
    }
};

inline bool isDigit(char c)
{
    return unsigned(c - '0') < 10;
}

// Numbers and face corners end at a blank, the line end or a comment.
inline bool endsValue(const char* p, const char* end)
{
    return p >= end || kClasses.of[uint8_t(*p)];
}

// Moves p past blanks; true when a value follows on the line, false at its end, a comment or the
// end of the text.
inline bool skipToValue(const char*& p, const char* end)
{
    // Values are mostly apart by one blank.
    if (end - p >= 2 && p[0] == ' ' && kClasses.of[uint8_t(p[1])] == 0) {
        ++p;
        return true;
    }
    for (; p < end; ++p) {
        const uint8_t type = kClasses.of[uint8_t(*p)];
        if (type != kBlank)
            return !(type & (kLineEnd | kComment));
    }
    return false;
}

// Any float notation; from_chars rounds exactly as strtof does. Returns the end of the number,
// or null when the word is not a finite float.
const char* parseFloatGeneral(const char* p, const char* end, float& value)
{
    if (p < end && *p == '+') {
        ++p;
        if (p < end && (*p == '-' || *p == '+'))
            return nullptr;
    }
    auto result = glmchars::fromChars(p, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a float is as good as zero; too large is an error.
        double wide = 0.0;
        auto again = glmchars::fromChars(p, end, wide);
        if (again.ec != std::errc() || !(std::fabs(wide) < 1.0))
            return nullptr;
        value = float(wide);
        result.ptr = again.ptr;
    } else if (result.ec != std::errc()) {
        return nullptr;
    }
    if (!std::isfinite(value) || !endsValue(result.ptr, end))
        return nullptr;
    return result.ptr;
}

// The value of eight decimal digits, one per byte with '0' already subtracted, the first digit
// in the lowest byte: pairs, then quadruples, then the whole, by multiplications.
inline uint64_t eightDigits(uint64_t digits)
{
    digits = digits * 10 + (digits >> 8);
    return ((digits & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
            ((digits >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >> 32;
}

// Leading decimal digits of the eight bytes at p (all readable): their count, and their values
// with '0' subtracted.
inline int leadingDigits(const char* p, uint64_t& offsets)
{
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    offsets = chunk - 0x3030303030303030ull;
    // A byte below '0' wraps to the top half, one above '9' lands there when 0x76 is added;
    // borrows and carries run only towards later bytes, past the first non-digit.
    const uint64_t nonDigits = (offsets | (offsets + 0x7676767676767676ull)) & 0x8080808080808080ull;
    return nonDigits ? __builtin_ctzll(nonDigits) / 8 : 8;
}

// The digits of a plain decimal without its sign, at q: the magnitude and the end, or null when
// the number is not one of those parseFloat reads directly.
inline const char* parseMagnitude(const char* q, float& magnitude)
{
    static const float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    static const uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    uint64_t mantissa = 0;
    int digits = 0;
    for (; isDigit(*q); ++q) {
        if (++digits > 9)
            return nullptr;
        mantissa = mantissa * 10 + uint64_t(*q - '0');
    }
    int decimals = 0;
    if (*q == '.') {
        uint64_t offsets;
        decimals = leadingDigits(q + 1, offsets);
        if (decimals == 8)
            return nullptr;
        if (decimals > 0)
            mantissa = mantissa * kScales[decimals] + eightDigits(offsets << (8 * (8 - decimals)));
        // Six decimals, as printf's %f writes them, are the usual case: on that branch where the
        // number ends is known without waiting for its digits to be counted.
        if (decimals == 6)
            q += 7;
        else
            q += 1 + decimals;
    }
    if (digits + decimals == 0 || mantissa > (1u << 24) || kClasses.of[uint8_t(*q)] == 0)
        return nullptr;
    // From a signed integer the conversion is one instruction.
    magnitude = float(int64_t(mantissa)) / kPowers[decimals];
    return q;
}

// Needs p < end. A number must fill its whole word. Plain decimals whose digits fit a float's
// mantissa, the usual case, convert with one exact division: both operands are exact floats, so the
// quotient is rounded once, as strtof rounds it. Everything else, and every number in the last bytes
// of the text, goes the general way.
inline const char* parseFloat(const char* p, const char* end, float& value)
{
    // A sign, nine digits, the point, eight bytes of decimals and the byte after: no byte read here
    // needs a bounds check.
    if (end - p < 24)
        return parseFloatGeneral(p, end, value);
    // A branch on the sign, rather than arithmetic, so that where the digits start does not wait
    // for the sign to be read. The sign goes on last, so -0.0 keeps it.
    const char* q;
    if (*p == '-') {
        q = parseMagnitude(p + 1, value);
        if (q)
            value = -value;
    } else {
        q = parseMagnitude(p, value);
    }
    return q ? q : parseFloatGeneral(p, end, value);
}

// An optionally negative decimal index; returns its end, or null when there is none. More digits
// than any index can have fail.
const char* parseIndexGeneral(const char* p, const char* end, int64_t& value)
{
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* digits = p;
    uint64_t magnitude = 0;
    for (; p < end && isDigit(*p); ++p) {
        if (p - digits >= 18)
            return nullptr;
        magnitude = magnitude * 10 + uint64_t(*p - '0');
    }
    if (p == digits)
        return nullptr;
    value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return p;
}

// The usual index, positive with up to seven digits, is read eight bytes at a time.
inline const char* parseIndex(const char* p, const char* end, int64_t& value)
{
    if (end - p >= 8) {
        uint64_t offsets;
        const int count = leadingDigits(p, offsets);
        if (unsigned(count - 1) < 7u) {
            value = int64_t(eightDigits(offsets << (8 * (8 - count))));
            return p + count;
        }
    }
    return parseIndexGeneral(p, end, value);
}

// Reads count numbers of the current line; keyword names the line in messages.
inline bool readFloats(Cursor& cursor, const ObjText& file, const char* function, const char* keyword,
                float* values, int count, GlmError& error)
{
    const char* p = cursor.p;
    const char* end = cursor.end;
    for (int i = 0; i < count; ++i) {
        if (!skipToValue(p, end)) {
            cursor.p = p;
            setError(error, function, file, cursor.line, "\"%s\" needs %d numbers, found %d", keyword,
                     count, i);
            return false;
        }
        const char* next = parseFloat(p, end, values[i]);
        if (!next) {
            cursor.p = p;
            std::string bad = quoted(cursor.word());
            setError(error, function, file, cursor.line, "\"%s\": %s is not a finite number",
                     keyword, bad.c_str());
            return false;
        }
        p = next;
    }
    cursor.p = p;
    return true;
}

// ---------------------------------------------------------------------------------------------
// OBJ keywords and face corners

enum class ObjKeyword { Vertex, Normal, TexCoord, Face, Group, UseMtl, MtlLib, UnknownV, Other, None };

inline ObjKeyword objKeyword(std::string_view word)
{
    switch (word[0]) {
    case 'v':
        if (word.size() == 1)
            return ObjKeyword::Vertex;
        if (word == "vn")
            return ObjKeyword::Normal;
        if (word == "vt")
            return ObjKeyword::TexCoord;
        return ObjKeyword::UnknownV;
    case 'f':
        return word.size() == 1 ? ObjKeyword::Face : ObjKeyword::Other;
    case 'g':
        return word.size() == 1 ? ObjKeyword::Group : ObjKeyword::Other;
    case 'u':
        return word == "usemtl" ? ObjKeyword::UseMtl : ObjKeyword::Other;
    case 'm':
        return word == "mtllib" ? ObjKeyword::MtlLib : ObjKeyword::Other;
    default:
        return ObjKeyword::Other;
    }
}

// Reads the keyword that starts a line. Most lines start with "v ", "vt ", "vn " or "f ", told
// apart by their first bytes; the rest go by the whole word. None for a blank line.
inline ObjKeyword nextObjKeyword(Cursor& cursor, std::string_view& keyword)
{
    const char* p = cursor.p;
    if (cursor.end - p >= 3 && p[0] == 'v') {
        if (endsKeyword(p[1])) {
            cursor.p = p + 1;
            keyword = {p, 1};
            return ObjKeyword::Vertex;
        }
        if ((p[1] == 'n' || p[1] == 't') && endsKeyword(p[2])) {
            cursor.p = p + 2;
            keyword = {p, 2};
            return p[1] == 'n' ? ObjKeyword::Normal : ObjKeyword::TexCoord;
        }
    } else if (cursor.end - p >= 3 && p[0] == 'f' && endsKeyword(p[1])) {
        cursor.p = p + 1;
        keyword = {p, 1};
        return ObjKeyword::Face;
    }
    // Blanks before the keyword, and every other line.
    keyword = cursor.word();
    return keyword.empty() ? ObjKeyword::None : objKeyword(keyword);
}

// The shape of a corner, told apart by its slashes: "v", "v/t", "v//n", "v/t/n".
enum class CornerFormat { Vertex, VertexUv, VertexNormal, VertexUvNormal, Bad };

const char* formatText(CornerFormat format)
{
    switch (format) {
    case CornerFormat::Vertex: return "v";
    case CornerFormat::VertexUv: return "v/t";
    case CornerFormat::VertexNormal: return "v//n";
    case CornerFormat::VertexUvNormal: return "v/t/n";
    default: return "?";
    }
}

CornerFormat cornerFormat(std::string_view corner)
{
    size_t slashes = 0;
    size_t first = 0;
    for (size_t i = 0; i < corner.size(); ++i) {
        if (corner[i] == '/') {
            if (slashes == 0)
                first = i;
            ++slashes;
        }
    }
    switch (slashes) {
    case 0: return CornerFormat::Vertex;
    case 1: return CornerFormat::VertexUv;
    case 2:
        return first + 1 < corner.size() && corner[first + 1] == '/' ? CornerFormat::VertexNormal
                                                                     : CornerFormat::VertexUvNormal;
    default: return CornerFormat::Bad;
    }
}

// Group names keep everything after the keyword; both passes derive them here so lookups match.
std::string groupName(Cursor& cursor)
{
    return std::string(cursor.restOfLine());
}

// ---------------------------------------------------------------------------------------------
// Counting pass: scans bytes only, parses no number.

struct CountState {
    ObjModel*           model;
    const ObjText&      file;
    const ObjMtlLoader& loadMtl;
    GlmError&           error;
    Cursor              cursor;
    ObjGroup*           group;
    uint64_t            vertices = 0, normals = 0, uvs = 0, triangles = 0;
    std::unordered_map<std::string, ObjGroup*> groups{};
};

bool countFace(CountState& s)
{
    uint64_t corners = 0;
    s.cursor.p = countCorners(s.cursor.p, s.cursor.end, corners);
    if (corners < 3) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line,
                 "a face needs at least 3 corners, found %u", unsigned(corners));
        return false;
    }
    const uint64_t added = corners - 2;
    if (s.triangles + added > kMaxCount) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "too many triangles");
        return false;
    }
    s.triangles += added;
    s.group->tricount += uint32_t(added);
    return true;
}

bool countGroup(CountState& s)
{
    std::string name = groupName(s.cursor);
    auto found = s.groups.find(name);
    if (found == s.groups.end())
        found = s.groups.emplace(name, glmEnsureGroup(s.model, name.c_str())).first;
    s.group = found->second;
    return true;
}

bool readMaterialLibrary(CountState& s)
{
    std::string name(s.cursor.word());
    if (name.empty()) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "\"mtllib\" names no file");
        return false;
    }
    delete[] s.model->mtllibfile;
    s.model->mtllibfile = copyText(name);
    if (name.find('\0') != std::string::npos) {
        // No file has such a name; the system would open the one whose name ends at the NUL.
        s.error.toStdout = false;
        s.error.message = "glmReadMTL() failed: can't open material file \"" +
                          printable(glmPathDir(s.model->path) + name) + "\".\n";
        return false;
    }
    return glmLoadMTL(s.model, name.c_str(), s.loadMtl, s.error);
}

bool countLine(CountState& s, ObjKeyword kind, std::string_view keyword)
{
    switch (kind) {
    case ObjKeyword::Vertex: ++s.vertices; return true;
    case ObjKeyword::Normal: ++s.normals; return true;
    case ObjKeyword::TexCoord: ++s.uvs; return true;
    case ObjKeyword::Face: return countFace(s);
    case ObjKeyword::Group: return countGroup(s);
    case ObjKeyword::MtlLib: return readMaterialLibrary(s);
    case ObjKeyword::UnknownV:
        s.error.toStdout = true;
        s.error.message = "glmFirstPass(): Unknown token \"" + printable(keyword) + "\".\n";
        return false;
    default: return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Filling pass

struct Corner {
    uint32_t v, t, n;
};

struct FillState {
    ObjModel*      model;
    const ObjText& file;
    GlmError&      error;
    Cursor         cursor;
    ObjGroup*      group;
    uint32_t       material = 0;
    uint32_t       vertices = 0, normals = 0, uvs = 0, triangles = 0;
    std::unordered_map<std::string, ObjGroup*> groups{};
    std::unordered_map<const ObjGroup*, uint32_t> room{};  // entries allocated in each group's tris
    uint32_t       groupRoom = 0;                          // the same for the current group
};

inline bool fillPoint(FillState& s, const char* keyword, float* array, uint32_t& read, uint32_t count,
               int size)
{
    if (read >= count) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "more \"%s\" lines than counted", keyword);
        return false;
    }
    ++read;
    return readFloats(s.cursor, s.file, "glmReadOBJ()", keyword, array + size_t(size) * read, size,
                      s.error);
}

// An index of the file made 1-based: positive indices count from the start of the file, negative
// ones back from the last element read so far.
bool badIndex(FillState& s, int64_t raw, uint32_t readSoFar, uint32_t count, const char* what);

inline bool resolveIndex(FillState& s, int64_t raw, uint32_t readSoFar, uint32_t count, const char* what,
                         uint32_t& index)
{
    if (uint64_t(raw) - 1 < count) {
        index = uint32_t(raw);
        return true;
    }
    if (raw < 0 && -raw <= int64_t(readSoFar)) {
        index = uint32_t(int64_t(readSoFar) + raw + 1);
        return true;
    }
    return badIndex(s, raw, readSoFar, count, what);
}

bool badIndex(FillState& s, int64_t raw, uint32_t readSoFar, uint32_t count, const char* what)
{
    if (raw == 0)
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "%s index 0 (indices start at 1)", what);
    else if (raw > 0)
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line,
                 "%s index %lld is out of range (the file has %u)", what, (long long)raw, count);
    else
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line,
                 "%s index %lld is out of range (%u read so far)", what, (long long)raw, readSoFar);
    return false;
}

void badCorner(FillState& s, const char* start, const char* end, CornerFormat format)
{
    const char* wordEnd = start;
    while (!endsValue(wordEnd, end))
        ++wordEnd;
    const std::string_view word(start, size_t(wordEnd - start));
    const CornerFormat shape = cornerFormat(word);
    const std::string bad = quoted(word);
    if (shape == CornerFormat::Bad)
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line,
                 "face corner %s is not one of v, v/t, v//n, v/t/n", bad.c_str());
    else if (format == CornerFormat::Bad)
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "face corner %s is not %s", bad.c_str(),
                 formatText(shape));
    else if (shape != format)
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line,
                 "face corner %s does not have the face's format %s", bad.c_str(), formatText(format));
    else
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "face corner %s is not %s", bad.c_str(),
                 formatText(format));
}

// The indices of a corner of the given format made 1-based; false after setting the error.
inline bool resolveCorner(FillState& s, CornerFormat format, int64_t v, int64_t t, int64_t n, Corner& corner)
{
    corner = Corner{0, 0, 0};
    ObjModel* m = s.model;
    if (!resolveIndex(s, v, s.vertices, m->vertexcount, "vertex", corner.v))
        return false;
    if ((format == CornerFormat::VertexUv || format == CornerFormat::VertexUvNormal) &&
        !resolveIndex(s, t, s.uvs, m->uvcount, "texture coordinate", corner.t))
        return false;
    if ((format == CornerFormat::VertexNormal || format == CornerFormat::VertexUvNormal) &&
        !resolveIndex(s, n, s.normals, m->normalcount, "normal", corner.n))
        return false;
    return true;
}

#ifdef __SSE2__
// The usual corner, "v/t/n" with positive indices of one to seven digits, from one scan of which of
// its bytes are digits (40 bytes at p readable): where each index ends is known before any is read,
// so the three are read independently. Returns the corner's end, or null for any other corner.
inline const char* parsePlainCorner(const char* p, int64_t& v, int64_t& t, int64_t& n)
{
    uint64_t digits = 0;
    for (int i = 0; i < 2; ++i) {
        const __m128i fromZero = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)),
                                              _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
        digits |= uint64_t(unsigned(_mm_movemask_epi8(digit))) << (16 * i);
    }
    // The first three non-digits: the two slashes and the end. Bits from 32 on count as non-digits,
    // so there always are three. Each is found apart from the others, so the end is known early.
    const uint64_t nonDigits = ~digits;
    const uint64_t afterFirst = nonDigits & (nonDigits - 1);
    const uint64_t afterSecond = afterFirst & (afterFirst - 1);
    const int firstSlash = __builtin_ctzll(nonDigits);
    const int secondSlash = __builtin_ctzll(afterFirst);
    const int length = __builtin_ctzll(afterSecond);
    const int vLength = firstSlash, tStart = firstSlash + 1, tLength = secondSlash - tStart;
    const int nStart = secondSlash + 1, nLength = length - nStart;
    if (unsigned(vLength - 1) >= 7u || unsigned(tLength - 1) >= 7u || unsigned(nLength - 1) >= 7u ||
        p[firstSlash] != '/' || p[secondSlash] != '/')
        return nullptr;
    auto value = [](const char* at, int length) {
        uint64_t chunk;
        std::memcpy(&chunk, at, 8);
        return int64_t(eightDigits((chunk - 0x3030303030303030ull) << (8 * (8 - length))));
    };
    v = value(p, vLength);
    t = value(p + tStart, tLength);
    n = value(p + nStart, nLength);
    return p + length;
}
#endif

// Reads one corner at start and returns its end, or null after setting the error. The first corner
// of a face comes with the format Bad and sets the format of the face.
inline const char* parseCorner(FillState& s, const char* start, const char* end, CornerFormat& format,
                               Corner& corner)
{
    const bool first = format == CornerFormat::Bad;
    int64_t v = 0, t = 0, n = 0;
#ifdef __SSE2__
    if ((format == CornerFormat::VertexUvNormal || first) && end - start >= 40) {
        const char* q = parsePlainCorner(start, v, t, n);
        if (q && endsValue(q, end)) {
            format = CornerFormat::VertexUvNormal;
            return resolveCorner(s, format, v, t, n, corner) ? q : nullptr;
        }
    }
#endif
    const char* q = parseIndex(start, end, v);
    // After a slash (or two) comes the next index; anything else fails the corner.
    auto after = [&](const char* slashes, int64_t& index) {
        const size_t count = std::strlen(slashes);
        return q && size_t(end - q) >= count && std::memcmp(q, slashes, count) == 0 ? parseIndex(q + count, end, index)
                                                                                   : nullptr;
    };
    switch (format) {
    case CornerFormat::VertexUvNormal:
        q = after("/", t);
        q = after("/", n);
        break;
    case CornerFormat::VertexUv: q = after("/", t); break;
    case CornerFormat::VertexNormal: q = after("//", n); break;
    case CornerFormat::Vertex: break;
    case CornerFormat::Bad:
        // The first corner: its slashes tell the format of the face.
        if (!q || q == end || *q != '/') {
            format = CornerFormat::Vertex;
        } else if (end - q >= 2 && q[1] == '/') {
            format = CornerFormat::VertexNormal;
            q = after("//", n);
        } else {
            q = after("/", t);
            format = q && q < end && *q == '/' ? CornerFormat::VertexUvNormal : CornerFormat::VertexUv;
            if (format == CornerFormat::VertexUvNormal)
                q = after("/", n);
        }
        break;
    }
    if (!q || !endsValue(q, end)) {
        badCorner(s, start, end, first ? CornerFormat::Bad : format);
        return nullptr;
    }
    return resolveCorner(s, format, v, t, n, corner) ? q : nullptr;
}

bool appendTriangle(FillState& s, const Corner& a, const Corner& b, const Corner& c)
{
    ObjGroup* group = s.group;
    if (s.triangles >= s.model->tricount || group->tricount >= s.groupRoom) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "more triangles than counted");
        return false;
    }
    ObjTriangle& tri = s.model->tris[s.triangles];
    const Corner* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        tri.vidx[i] = corners[i]->v;
        tri.uvidx[i] = corners[i]->t;
        tri.nidx[i] = corners[i]->n;
    }
    tri.facetidx = 0;
    group->tris[group->tricount++] = s.triangles++;
    return true;
}

// Fan around the first corner: P1 P2 P3 P4 P5 gives (P1 P2 P3), (P1 P3 P4), (P1 P4 P5).
// The first corner's shape sets the format of every corner.
bool fillFace(FillState& s)
{
    const char* p = s.cursor.p;
    const char* end = s.cursor.end;
    CornerFormat format = CornerFormat::Bad;
    // The last two corners take turns in two slots rather than being copied.
    Corner first{}, slots[2]{};
    Corner* previous = &slots[0];
    Corner* current = &slots[1];
    uint32_t corners = 0;
    for (;;) {
        if (!skipToValue(p, end))
            break;
        p = parseCorner(s, p, end, format, corners == 0 ? first : *current);
        if (!p)
            return false;
        if (++corners >= 3 && !appendTriangle(s, first, *previous, *current))
            return false;
        if (corners >= 2)
            std::swap(previous, current);
    }
    s.cursor.p = p;
    if (corners < 3) {
        setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "a face needs at least 3 corners, found %u", corners);
        return false;
    }
    return true;
}

bool fillGroup(FillState& s)
{
    std::string name = groupName(s.cursor);
    auto found = s.groups.find(name);
    if (found == s.groups.end()) {
        ObjGroup* group = glmLookupGroup(s.model, name.c_str());
        if (!group) {
            setError(s.error, "glmReadOBJ()", s.file, s.cursor.line, "group not counted");
            return false;
        }
        found = s.groups.emplace(name, group).first;
    }
    s.group = found->second;
    s.groupRoom = s.room[s.group];
    s.group->mtl = s.material;
    return true;
}

bool fillMaterial(FillState& s)
{
    const std::string_view word = s.cursor.word();
    if (word.find('\0') != std::string_view::npos) {
        // No material name can hold a NUL byte; the message shows the name whole.
        std::printf("glmFindMaterial():  can't find material \"%s\".\n", printable(word).c_str());
        s.material = 0;
    } else {
        s.material = glmFindMaterial(s.model, std::string(word).c_str());
    }
    s.group->mtl = s.material;
    return true;
}

bool fillLine(FillState& s, ObjKeyword kind)
{
    ObjModel* m = s.model;
    switch (kind) {
    case ObjKeyword::Vertex: return fillPoint(s, "v", m->vertices, s.vertices, m->vertexcount, 3);
    case ObjKeyword::Normal: return fillPoint(s, "vn", m->normals, s.normals, m->normalcount, 3);
    case ObjKeyword::TexCoord: return fillPoint(s, "vt", m->uvs, s.uvs, m->uvcount, 2);
    case ObjKeyword::Face: return fillFace(s);
    case ObjKeyword::Group: return fillGroup(s);
    case ObjKeyword::UseMtl: return fillMaterial(s);
    default: return true;
    }
}

// ---------------------------------------------------------------------------------------------
// MTL

enum class MtlKeyword { NewMtl, Ns, Kd, Ks, Ka, Other };

MtlKeyword mtlKeyword(std::string_view word)
{
    switch (word[0]) {
    case 'n': return word == "newmtl" ? MtlKeyword::NewMtl : MtlKeyword::Other;
    case 'N': return word == "Ns" ? MtlKeyword::Ns : MtlKeyword::Other;
    case 'K':
        if (word == "Kd")
            return MtlKeyword::Kd;
        if (word == "Ks")
            return MtlKeyword::Ks;
        if (word == "Ka")
            return MtlKeyword::Ka;
        return MtlKeyword::Other;
    default: return MtlKeyword::Other;
    }
}

void setMaterialDefaults(ObjMaterial& mtl)
{
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    mtl.name = nullptr;
    std::memcpy(mtl.diffuse, diffuse, sizeof diffuse);
    std::memcpy(mtl.ambient, ambient, sizeof ambient);
    std::memcpy(mtl.specular, specular, sizeof specular);
    mtl.shininess = 65.0f;
}

void deleteMaterials(ObjMaterial* mtls, uint32_t count)
{
    if (!mtls)
        return;
    for (uint32_t i = 0; i < count; ++i)
        delete[] mtls[i].name;
    delete[] mtls;
}

struct MtlState {
    const ObjText& file;
    GlmError&      error;
    Cursor         cursor;
    ObjMaterial*   mtls;
    uint32_t       count;
    uint32_t       current = 0;
};

bool fillNewMaterial(MtlState& s)
{
    if (s.current + 1 >= s.count) {
        setError(s.error, "glmReadMTL()", s.file, s.cursor.line, "more materials than counted");
        return false;
    }
    ObjMaterial& mtl = s.mtls[++s.current];
    mtl.name = copyText(s.cursor.word());
    return true;
}

// MTL's shininess runs from 0 to 1000, OpenGL's from 0 to 128; GL rejects anything outside.
bool fillShininess(MtlState& s)
{
    float ns = 0.0f;
    if (!readFloats(s.cursor, s.file, "glmReadMTL()", "Ns", &ns, 1, s.error))
        return false;
    float shininess = ns / 1000.0f * 128.0f;
    s.mtls[s.current].shininess = shininess < 0.0f ? 0.0f : shininess > 128.0f ? 128.0f : shininess;
    return true;
}

// A colour is red, green and blue, or one number for a grey (r = g = b).
bool fillColour(MtlState& s, const char* keyword, float* rgb)
{
    float values[3];
    int found = 0;
    for (; found < 3; ++found) {
        s.cursor.skipBlanks();
        if (s.cursor.done() || *s.cursor.p == '\n' || *s.cursor.p == '#')
            break;
        if (!readFloats(s.cursor, s.file, "glmReadMTL()", keyword, &values[found], 1, s.error))
            return false;
    }
    if (found == 1) {
        rgb[0] = rgb[1] = rgb[2] = values[0];
        return true;
    }
    if (found != 3) {
        setError(s.error, "glmReadMTL()", s.file, s.cursor.line, "\"%s\" needs 3 numbers (or 1 for a grey), found %d",
                 keyword, found);
        return false;
    }
    std::memcpy(rgb, values, sizeof values);
    return true;
}

bool fillMtlLine(MtlState& s, std::string_view keyword)
{
    ObjMaterial& mtl = s.mtls[s.current];
    switch (mtlKeyword(keyword)) {
    case MtlKeyword::NewMtl: return fillNewMaterial(s);
    case MtlKeyword::Ns: return fillShininess(s);
    case MtlKeyword::Kd: return fillColour(s, "Kd", mtl.diffuse);
    case MtlKeyword::Ks: return fillColour(s, "Ks", mtl.specular);
    case MtlKeyword::Ka: return fillColour(s, "Ka", mtl.ambient);
    default: return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Normals

struct Vec3d {
    double x, y, z;
};

Vec3d point(const ObjModel* model, uint32_t index)
{
    const float* p = model->vertices + 3 * size_t(index);
    return {p[0], p[1], p[2]};
}

// Unit length in double precision, so no finite input overflows; a zero vector stays zero.
void storeUnit(Vec3d v, float* out)
{
    double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0 && std::isfinite(length)) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    out[0] = float(v.x);
    out[1] = float(v.y);
    out[2] = float(v.z);
}

const float* facetNormal(const ObjModel* model, uint32_t tri)
{
    uint32_t index = model->tris[tri].facetidx;
    return model->facetnorms + 3 * size_t(index <= model->facetnormcount ? index : 0);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void adjustMode(const ObjModel* model, unsigned& mode)
{
    if ((mode & GLM_RENDER_FLAT) && !model->facetnorms) {
        std::puts("glmDraw() warning: flat render mode requested with no facet normals defined.");
        mode &= ~GLM_RENDER_FLAT;
    }
    if ((mode & GLM_RENDER_SMOOTH) && !model->normals) {
        std::puts("glmDraw() warning: smooth render mode requested with no normals defined.");
        mode &= ~GLM_RENDER_SMOOTH;
    }
    if ((mode & GLM_RENDER_TEXTURE) && !model->uvs) {
        std::puts("glmDraw() warning: texture render mode requested with no texture coordinates defined.");
        mode &= ~GLM_RENDER_TEXTURE;
    }
    if ((mode & GLM_RENDER_FLAT) && (mode & GLM_RENDER_SMOOTH)) {
        std::puts("glmDraw() warning: flat render mode requested and smooth render mode requested (using smooth).");
        mode &= ~GLM_RENDER_FLAT;
    }
    if ((mode & GLM_RENDER_COLOR) && !model->mtls) {
        std::puts("glmDraw() warning: color render mode requested with no materials defined.");
        mode &= ~GLM_RENDER_COLOR;
    }
    if ((mode & GLM_RENDER_MATERIAL) && !model->mtls) {
        std::puts("glmDraw() warning: material render mode requested with no materials defined.");
        mode &= ~GLM_RENDER_MATERIAL;
    }
    if ((mode & GLM_RENDER_COLOR) && (mode & GLM_RENDER_MATERIAL)) {
        std::puts("glmDraw() warning: color and material render mode requested using only material mode.");
        mode &= ~GLM_RENDER_COLOR;
    }
}

// An index past its array falls back to the unused, zeroed entry 0.
inline uint32_t within(uint32_t index, uint32_t count)
{
    return index <= count ? index : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reading

bool glmLoadFile(const std::string& fileName, std::string& text)
{
    FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        return false;
    text.clear();
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            text.resize(size_t(size));
            text.resize(std::fread(&text[0], 1, text.size(), file));
        }
    }
    // Streams that cannot seek, and files that grew meanwhile.
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    // A directory opens but does not read.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

ObjMtlLoader glmDiskMtlLoader()
{
    return [](const std::string& fileName, std::string& text, GlmError& error) {
        if (glmLoadFile(fileName, text))
            return true;
        error.toStdout = false;
        error.message = "glmReadMTL() failed: can't open material file \"" + fileName + "\".\n";
        return false;
    };
}

std::string glmPathDir(const char* path)
{
    GLM_REQUIRE(path);
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path + 1)) : std::string();
}

uint32_t glmFindMaterial(ObjModel* model, const char* name)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(name);
    for (uint32_t i = 0; i < model->mtlcount; ++i)
        if (std::strcmp(model->mtls[i].name, name) == 0)
            return i;
    std::printf("glmFindMaterial():  can't find material \"%s\".\n", name);
    return 0;
}

ObjGroup* glmLookupGroup(ObjModel* model, const char* name)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(name);
    for (ObjGroup* group = model->grouplist; group; group = group->next)
        if (std::strcmp(group->name, name) == 0)
            return group;
    return nullptr;
}

ObjGroup* glmEnsureGroup(ObjModel* model, const char* name)
{
    GLM_REQUIRE(model);
    ObjGroup* group = glmLookupGroup(model, name);
    if (group)
        return group;
    group = new ObjGroup{copyText(name), 0, nullptr, 0, model->grouplist};
    model->grouplist = group;
    ++model->groupcount;
    return group;
}

bool glmParseMTL(ObjModel* model, const ObjText& original, GlmError& error)
{
    GLM_REQUIRE(model);
    ObjText file = original;
    std::string converted;
    if (isUtf16(file)) {
        if (!utf16ToUtf8(file, "glmReadMTL()", converted, error))
            return false;
        file.data = converted.data();
        file.size = converted.size();
    }
    Cursor counter(file);
    uint64_t count = 1;
    while (!counter.done()) {
        std::string_view keyword = counter.word();
        if (!keyword.empty() && mtlKeyword(keyword) == MtlKeyword::NewMtl)
            ++count;
        counter.nextLine();
    }
    if (count > kMaxCount) {
        setError(error, "glmReadMTL()", file, counter.line, "too many materials");
        return false;
    }

    MtlState s{file, error, Cursor(file), new ObjMaterial[count], uint32_t(count)};
    for (uint32_t i = 0; i < s.count; ++i)
        setMaterialDefaults(s.mtls[i]);
    s.mtls[0].name = copyText("default");
    while (!s.cursor.done()) {
        std::string_view keyword = s.cursor.word();
        if (!keyword.empty() && !fillMtlLine(s, keyword)) {
            deleteMaterials(s.mtls, s.count);
            return false;
        }
        s.cursor.nextLine();
    }

    // A later material library replaces the earlier one.
    deleteMaterials(model->mtls, model->mtlcount);
    model->mtls = s.mtls;
    model->mtlcount = s.count;
    return true;
}

bool glmLoadMTL(ObjModel* model, const char* name, const ObjMtlLoader& loadMtl, GlmError& error)
{
    GLM_REQUIRE(model);
    std::string fileName = glmPathDir(model->path) + name;
    std::string text;
    if (!loadMtl(fileName, text, error))
        return false;
    return glmParseMTL(model, ObjText{fileName.c_str(), text.data(), text.size()}, error);
}

void glmReadMTL(ObjModel* model, const char* name)
{
    GlmError error;
    if (!glmLoadMTL(model, name, glmDiskMtlLoader(), error)) {
        std::fputs(error.message.c_str(), error.toStdout ? stdout : stderr);
        std::exit(1);
    }
}

bool glmFirstPass(ObjModel* model, const ObjText& file, const ObjMtlLoader& loadMtl, GlmError& error)
{
    GLM_REQUIRE(model);
    if (isUtf16(file)) {
        // glmParseOBJ converts such text; read as it stands it would give an empty model.
        setError(error, "glmReadOBJ()", file, 1, "UTF-16 text must be converted to UTF-8 before reading");
        return false;
    }
    CountState s{model, file, loadMtl, error, Cursor(file), glmEnsureGroup(model, "default")};
    s.groups.emplace("default", s.group);
    while (!s.cursor.done()) {
        std::string_view keyword;
        const ObjKeyword kind = nextObjKeyword(s.cursor, keyword);
        if (kind != ObjKeyword::None && !countLine(s, kind, keyword))
            return false;
        s.cursor.nextLine();
    }
    if (s.vertices > kMaxCount || s.normals > kMaxCount || s.uvs > kMaxCount) {
        setError(error, "glmReadOBJ()", file, s.cursor.line, "too many vertices, normals or texture coordinates");
        return false;
    }
    model->vertexcount = uint32_t(s.vertices);
    model->normalcount = uint32_t(s.normals);
    model->uvcount = uint32_t(s.uvs);
    model->tricount = uint32_t(s.triangles);
    return true;
}

bool glmFillPass(ObjModel* model, const ObjText& file, GlmError& error)
{
    GLM_REQUIRE(model);
    FillState s{model, file, error, Cursor(file), glmLookupGroup(model, "default")};
    GLM_REQUIRE(s.group);
    // Each group's tris has room for the triangles counted into its tricount; it fills up again.
    for (ObjGroup* group = model->grouplist; group; group = group->next) {
        s.room[group] = group->tricount;
        group->tricount = 0;
    }
    s.groupRoom = s.room[s.group];
    s.groups.emplace("default", s.group);
    while (!s.cursor.done()) {
        std::string_view keyword;
        const ObjKeyword kind = nextObjKeyword(s.cursor, keyword);
        if (kind != ObjKeyword::None && !fillLine(s, kind))
            return false;
        s.cursor.nextLine();
    }
    return true;
}

namespace {

// Arrays of many megabytes are filled once from start to end: large pages spare the thousands of
// page faults. Only whole large pages inside the still untouched allocation are advised.
template <typename T>
T* newLargeArray(size_t count)
{
    T* array = new T[count];
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(array) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(array + count)) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // NOLINT(performance-no-int-to-ptr): a page address, not an object
    return array;
}

} // namespace

ObjModel* glmParseOBJ(const char* path, const char* data, size_t size, const ObjMtlLoader& loadMtl,
                      GlmError& error)
{
    GLM_REQUIRE(path);
    ObjText file{path, data, size};
    std::string converted;
    if (isUtf16(file)) {
        if (!utf16ToUtf8(file, "glmReadOBJ()", converted, error))
            return nullptr;
        file.data = converted.data();
        file.size = converted.size();
    }
    ObjModel* model = new ObjModel{};
    model->path = copyText(path);
    if (!glmFirstPass(model, file, loadMtl, error)) {
        glmDelete(model);
        return nullptr;
    }

    // Every array at its final size, once.
    for (ObjGroup* group = model->grouplist; group; group = group->next)
        group->tris = group->tricount ? newLargeArray<uint32_t>(group->tricount) : nullptr;
    model->vertices = newLargeArray<float>(3 * (size_t(model->vertexcount) + 1));
    std::fill_n(model->vertices, 3, 0.0f);
    model->tris = newLargeArray<ObjTriangle>(model->tricount);
    if (model->normalcount) {
        model->normals = newLargeArray<float>(3 * (size_t(model->normalcount) + 1));
        std::fill_n(model->normals, 3, 0.0f);
    }
    if (model->uvcount) {
        model->uvs = newLargeArray<float>(2 * (size_t(model->uvcount) + 1));
        std::fill_n(model->uvs, 2, 0.0f);
    }

    if (!glmFillPass(model, file, error)) {
        glmDelete(model);
        return nullptr;
    }
    return model;
}

namespace {

// A regular file is mapped rather than copied: the two passes then read the page cache directly.
class MappedFile {
public:
    explicit MappedFile(const char* path)
    {
        int fd = open(path, O_RDONLY);
        if (fd < 0)
            return;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (mapped != MAP_FAILED) {
                data = static_cast<const char*>(mapped);
                size = size_t(info.st_size);
            }
        }
        close(fd);
    }
    ~MappedFile()
    {
        if (data)
            munmap(const_cast<char*>(data), size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data = nullptr;
    size_t size = 0;
};

} // namespace

ObjModel* glmReadOBJ(const char* path)
{
    GLM_REQUIRE(path);
    MappedFile mapped(path);
    std::string text;
    if (!mapped.data && !glmLoadFile(path, text)) {
        std::fprintf(stderr, "glmReadOBJ() failed: can't open data file \"%s\".\n", path);
        std::exit(1);
    }
    GlmError error;
    ObjModel* model = mapped.data ? glmParseOBJ(path, mapped.data, mapped.size, glmDiskMtlLoader(), error)
                                  : glmParseOBJ(path, text.data(), text.size(), glmDiskMtlLoader(), error);
    if (!model) {
        std::fputs(error.message.c_str(), error.toStdout ? stdout : stderr);
        std::exit(1);
    }
    return model;
}

void glmDelete(ObjModel* model)
{
    if (!model)
        return;
    delete[] model->path;
    delete[] model->mtllibfile;
    delete[] model->vertices;
    delete[] model->normals;
    delete[] model->uvs;
    delete[] model->facetnorms;
    delete[] model->tris;
    deleteMaterials(model->mtls, model->mtlcount);
    for (ObjGroup* group = model->grouplist; group;) {
        ObjGroup* next = group->next;
        delete[] group->name;
        delete[] group->tris;
        delete group;
        group = next;
    }
    delete model;
}

// ---------------------------------------------------------------------------------------------
// Normalisation and normals

void glmUnitVector(float v[3])
{
    storeUnit(Vec3d{v[0], v[1], v[2]}, v);
}

float glmLarger(float a, float b)
{
    return b > a ? b : a;
}

float glmAbsValue(float x)
{
    return x < 0 ? -x : x;
}

float glmDot(const float u[3], const float w[3])
{
    return u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
}

void glmCross(const float u[3], const float w[3], float n[3])
{
    n[0] = u[1] * w[2] - u[2] * w[1];
    n[1] = u[2] * w[0] - u[0] * w[2];
    n[2] = u[0] * w[1] - u[1] * w[0];
}

float glmFitUnitCube(ObjModel* model)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(model->vertices);
    if (model->vertexcount == 0)
        return 1.0f;

    // Double precision: the sums of extremes of finite floats stay finite.
    double min[3], max[3];
    for (int a = 0; a < 3; ++a)
        min[a] = max[a] = model->vertices[3 + a];
    for (uint32_t i = 1; i <= model->vertexcount; ++i) {
        const float* v = model->vertices + 3 * size_t(i);
        for (int a = 0; a < 3; ++a) {
            if (v[a] > max[a])
                max[a] = v[a];
            if (min[a] > v[a])
                min[a] = v[a];
        }
    }
    double largest = 0.0, centre[3];
    for (int a = 0; a < 3; ++a) {
        double extent = std::fabs(max[a]) + std::fabs(min[a]);
        largest = extent > largest ? extent : largest;
        centre[a] = (max[a] + min[a]) * 0.5;
    }
    // A single point, or every vertex at the origin, has no size to scale.
    if (largest == 0.0)
        return 1.0f;

    double scale = 2.0 / largest;
    for (uint32_t i = 1; i <= model->vertexcount; ++i) {
        float* v = model->vertices + 3 * size_t(i);
        for (int a = 0; a < 3; ++a)
            v[a] = float((v[a] - centre[a]) * scale);
    }
    return float(std::fmin(scale, double(std::numeric_limits<float>::max())));
}

void glmComputeFacetNormals(ObjModel* model)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(model->vertices);
    delete[] model->facetnorms;
    model->facetnormcount = model->tricount;
    model->facetnorms = new float[3 * (size_t(model->tricount) + 1)];
    std::fill_n(model->facetnorms, 3, 0.0f);

    for (uint32_t i = 0; i < model->tricount; ++i) {
        ObjTriangle& tri = model->tris[i];
        tri.facetidx = i + 1;
        float* n = model->facetnorms + 3 * (size_t(i) + 1);
        bool inside = true;
        for (int c = 0; c < 3; ++c)
            inside = inside && tri.vidx[c] >= 1 && tri.vidx[c] <= model->vertexcount;
        if (!inside) {
            n[0] = n[1] = n[2] = 0.0f;
            continue;
        }
        Vec3d a = point(model, tri.vidx[0]), b = point(model, tri.vidx[1]), c = point(model, tri.vidx[2]);
        Vec3d u{b.x - a.x, b.y - a.y, b.z - a.z};
        Vec3d w{c.x - a.x, c.y - a.y, c.z - a.z};
        storeUnit(Vec3d{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x}, n);
    }
}

void glmVertexNormals(ObjModel* model, float angle)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(model->facetnorms);
    const float threshold = float(std::cos(double(angle) * kPi / 180.0));

    delete[] model->normals;
    size_t bound = 3 * size_t(model->tricount) + 1;
    float* normals = new float[3 * bound];
    std::fill_n(normals, 3, 0.0f);

    // One list per vertex, newest triangle first.
    ObjVertexNode** heads = new ObjVertexNode*[size_t(model->vertexcount) + 1]();
    ObjVertexNode* nodes = new ObjVertexNode[3 * size_t(model->tricount)];
    size_t used = 0;
    for (uint32_t i = 0; i < model->tricount; ++i) {
        ObjTriangle& tri = model->tris[i];
        for (uint8_t c = 0; c < 3; ++c) {
            uint32_t v = tri.vidx[c];
            tri.nidx[c] = 0;
            if (v < 1 || v > model->vertexcount)
                continue;
            nodes[used] = ObjVertexNode{i, c, 0, heads[v]};
            heads[v] = &nodes[used++];
        }
    }

    uint32_t k = 1;
    for (uint32_t j = 1; j <= model->vertexcount; ++j) {
        if (!heads[j]) {
            std::fputs("glmVertexNormals(): vertex w/o a triangle\n", stderr);
            continue;
        }
        const float* reference = facetNormal(model, heads[j]->tri);
        Vec3d sum{0.0, 0.0, 0.0};
        bool any = false;
        for (ObjVertexNode* node = heads[j]; node; node = node->next) {
            const float* f = facetNormal(model, node->tri);
            node->averaged = glmDot(f, reference) > threshold;
            if (node->averaged) {
                sum.x += f[0];
                sum.y += f[1];
                sum.z += f[2];
                any = true;
            }
        }
        uint32_t shared = 0;
        if (any) {
            storeUnit(sum, normals + 3 * size_t(k));
            shared = k++;
        }
        // Corners facing away from the reference keep their own facet normal: a hard edge.
        for (ObjVertexNode* node = heads[j]; node; node = node->next) {
            uint32_t& nidx = model->tris[node->tri].nidx[node->corner];
            if (node->averaged) {
                nidx = shared;
            } else {
                std::memcpy(normals + 3 * size_t(k), facetNormal(model, node->tri), 3 * sizeof(float));
                nidx = k++;
            }
        }
    }
    delete[] nodes;
    delete[] heads;

    model->normalcount = k - 1;
    model->normals = new float[3 * size_t(k)];
    std::memcpy(model->normals, normals, 3 * size_t(k) * sizeof(float));
    delete[] normals;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void glmDraw(ObjModel* model, unsigned mode)
{
    GLM_REQUIRE(model);
    GLM_REQUIRE(model->vertices);
    adjustMode(model, mode);

    // Colour mode tracks glColor into the material; material mode must not be overridden by it.
    if (mode & GLM_RENDER_COLOR)
        glEnable(GL_COLOR_MATERIAL);
    else if (mode & GLM_RENDER_MATERIAL)
        glDisable(GL_COLOR_MATERIAL);

    for (const ObjGroup* group = model->grouplist; group; group = group->next) {
        const ObjMaterial* mtl = model->mtls ? &model->mtls[group->mtl < model->mtlcount ? group->mtl : 0] : nullptr;
        // The group's surface.
        // adjustMode has cleared both material bits when the model has no materials
        if ((mode & GLM_RENDER_MATERIAL) && mtl) {
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mtl->ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mtl->diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mtl->specular);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, mtl->shininess);
        }
        if ((mode & GLM_RENDER_COLOR) && mtl)
            glColor3fv(mtl->diffuse);

        glBegin(GL_TRIANGLES);
            for (uint32_t i = 0; i < group->tricount; ++i) {
                if (group->tris[i] >= model->tricount)
                    continue;
                const ObjTriangle& tri = model->tris[group->tris[i]];
                if (mode & GLM_RENDER_FLAT)
                    glNormal3fv(model->facetnorms + 3 * size_t(within(tri.facetidx, model->facetnormcount)));
                for (int c = 0; c < 3; ++c) {
                    if (mode & GLM_RENDER_SMOOTH)
                        glNormal3fv(model->normals + 3 * size_t(within(tri.nidx[c], model->normalcount)));
                    if (mode & GLM_RENDER_TEXTURE)
                        glTexCoord2fv(model->uvs + 2 * size_t(within(tri.uvidx[c], model->uvcount)));
                    glVertex3fv(model->vertices + 3 * size_t(within(tri.vidx[c], model->vertexcount)));
                }
            }
        glEnd();
    }
}
