/*
 * Converts UTF-8 text to ISO 8859-1 one sequence at a time: ASCII bytes pass through, a two-byte
 * sequence becomes its code point when that is below 0x100, and anything else becomes one '?' with
 * its continuation bytes skipped.
 */
#include "lab/present/Latin1.h"

std::string latin1(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // E.g. 0xC2 0xB0: (0x02 << 6) | 0x30 = 0xB0, which is kept.
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += code < 0x100 ? static_cast<char>(code) : '?';
            i += 2;
        } else {
            // three- and four-byte sequences lie beyond the set
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}
