#include "lab/present/TableNumbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tablenumbers {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string signedScientific(double value, int digits, double roundoff)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+inf" : "-inf";
    if (std::fabs(value) < roundoff || value == 0.0)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%+.*e", digits > 1 ? digits - 1 : 0, value);
    // "+1.50e-04" -> "+1.50e-4": the exponent without padding
    std::string s = text;
    const size_t e = s.find('e');
    return s.substr(0, e) + "e" + std::to_string(std::atoi(s.c_str() + e + 1));
}

}  // namespace tablenumbers
