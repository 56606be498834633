/*
 * Formats the table's numbers in three ways: fixed decimals without a negative zero, signed
 * scientific with an unpadded exponent and a round-off floor, and a factor given by its logarithm
 * and sign, so values beyond a double's range still print.
 */
#include "lab/present/TableNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tablenumbers {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // A tiny negative value prints as "-0.0000", which holds nothing but '-', '0' and '.', so its
    // sign goes; "-0.0001" keeps it.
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
    const int decimals = digits > 1 ? digits - 1 : 0;
    std::snprintf(text, sizeof text, "%+.*e", decimals, value);
    // "+1.50e-04" -> "+1.50e-4": the exponent without padding
    std::string s = text;
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    // With digits 3, 1.5e-4 prints "+1.50e-04" and becomes "+1.50e-4"; 9.996 prints "+1.00e+01",
    // so exponent 1 gives "%+.1f" and "+10.0".
    if (exponent >= 0 && exponent <= 2) {
        // the exponent of the rounded value, so that 9.996 comes out as "+10.0"
        std::snprintf(text, sizeof text, "%+.*f", std::max(decimals - exponent, 0), value);
        return text;
    }
    return s.substr(0, e) + "e" + std::to_string(exponent);
}

std::string factorFromLogarithm(double logarithm, int sign)
{
    if (std::isnan(logarithm))
        return "nan";
    // A sign of 0 or a logarithm of -inf means the factor is exactly zero.
    if (sign == 0 || logarithm == -HUGE_VAL)
        return "0";
    if (logarithm == HUGE_VAL)
        return sign < 0 ? "-inf" : "inf";
    char text[64];
    const char* minus = sign < 0 ? "-" : "";
    // Between 0.01 and 1e7 exp neither underflows nor overflows, so the factor prints directly
    // with ten significant digits.
    if (logarithm >= std::log(0.01) && logarithm < std::log(1e7)) {
        std::snprintf(text, sizeof text, "%s%.10g", minus, std::exp(logarithm));
        return text;
    }
    // mantissa and exponent from the decimal logarithm, rounded as %e would round them
    const double decimal = logarithm / std::log(10.0);
    double exponent = std::floor(decimal);
    double mantissa = std::pow(10.0, decimal - exponent);
    // A mantissa such as 9.9999996 would print "10.000000", so it becomes 1.000000 with the
    // exponent raised by one.
    if (std::round(mantissa * 1e6) >= 1e7) {
        mantissa /= 10.0;
        exponent += 1.0;
    }
    std::snprintf(text, sizeof text, "%s%.6fe%.0f", minus, mantissa, exponent);
    return text;
}

}  // namespace tablenumbers
