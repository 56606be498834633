#pragma once
#include <charconv>

// Reads a decimal floating-point number at [first, last) as std::from_chars does (no leading
// blanks, no sign '+', rounding as strtof/strtod). A separate function because one standard
// library the programs are built with has no floating-point from_chars: there it reads the number
// through strtof/strtod instead.
namespace glmchars {

std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

}  // namespace glmchars
