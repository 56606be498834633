/*
 * Both overloads forward straight to std::from_chars, for float and for double, adding nothing of
 * their own.
 */
#include "glm/FloatChars.h"

namespace glmchars {

std::from_chars_result fromChars(const char* first, const char* last, float& value)
{
    return std::from_chars(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}

}  // namespace glmchars
