/*
 * Gives glmchars::fromChars for float and double by handing strtof or strtod to one template,
 * which copies the word into a terminated string before converting.
 */
#include "glm/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

// This standard library has no floating-point from_chars: strtof/strtod on a terminated copy of
// the word, refusing what from_chars refuses (blanks, '+', hexadecimal).
namespace glmchars {
namespace {

template <typename T, typename Convert>
std::from_chars_result convert(const char* first, const char* last, T& value, Convert strto)
{
    std::size_t n = 0;
    // The word ends at the first blank, at last, or after 400 characters, so a longer number is
    // read only up to that cut.
    while (first + n < last && n < 400 && !std::isspace(static_cast<unsigned char>(first[n])))
        ++n;
    const std::string word(first, n);
    // Any 'x' or 'X' refuses the whole word, even after a valid number such as "1x".
    const bool hex = word.find_first_of("xX") != std::string::npos;
    if (word.empty() || word[0] == '+' || hex)
        return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const T parsed = strto(word.c_str(), &stop);
    if (stop == word.c_str())
        return {first, std::errc::invalid_argument};
    // Maps the stop offset in the copy back onto the caller's buffer; for "2.5e", strtod stops
    // after "2.5", so end is first + 3.
    const char* end = first + (stop - word.c_str());
    // On ERANGE value is left unchanged, yet ptr still moves past the digits.
    if (errno == ERANGE)
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value)
{
    return convert(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
    return convert(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace glmchars
