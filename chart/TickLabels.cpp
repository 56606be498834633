/*
 * Formats tick labels two ways: typesetLabels picks linear or logarithmic labels for an axis, with
 * Unicode minus signs and superscript powers of ten, while compactScientific and shortestPlain
 * give ASCII numbers through printf formats. The linear path works out a shared exponent and a
 * decimal count from the largest tick and the step, then prints every tick with both.
 */
#include "chart/TickLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chart {

namespace {

std::string superscript(int n)
{
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string s = n < 0 ? "⁻" : "";
    const std::string decimal = std::to_string(n < 0 ? -n : n);
    for (char c : decimal)
        s += digits[c - '0'];
    return s;
}

std::string printed(const char* format, int decimals, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, decimals, value);
    return text;
}

int exponentOf(double value)
{
    // The small epsilon keeps an exact power such as 1000, whose log10 may come out a hair below
    // 3, from flooring to the exponent below.
    return static_cast<int>(std::floor(std::log10(value) + 1e-9));
}

TickLabels linearLabels(const Axis& axis)
{
    TickLabels out;
    double largest = 0.0;
    for (double v : axis.ticks)
        largest = std::max(largest, std::fabs(v));
    int exponent = 0;
    // A shared exponent is taken only below 0.01 or from 1e5 up; e.g. ticks up to 3e-8 give
    // exponent -8, factor ×10⁻⁸, and labels printed as v / 1e-8.
    if (largest > 0.0 && (largest < 1e-2 || largest >= 1e5)) {
        exponent = static_cast<int>(std::floor(std::log10(largest)));
        out.factor = "×" + powerOfTen(exponent);
    }
    const double scale = std::pow(10.0, exponent);
    // as many decimals as the step has digits after the point: 0.5 needs one, 0.25 two
    const double scaledStep = axis.step / scale;
    // Starts at the decimals the step's leading digit needs, then adds one until step × 10^d is
    // whole within a relative 1e-6, at most 12; e.g. step 0.25 starts at d = 1 (2.5, not whole)
    // and stops at d = 2 (25).
    int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(scaledStep) + 1e-9)));
    while (decimals < 12) {
        const double shifted = scaledStep * std::pow(10.0, decimals);
        if (std::fabs(shifted - std::round(shifted)) <= 1e-6 * shifted)
            break;
        ++decimals;
    }
    for (double v : axis.ticks) {
        std::string label = printed("%.*f", decimals, v / scale);
        // The ASCII hyphen snprintf writes is swapped for the Unicode minus sign.
        if (label[0] == '-')
            label = "−" + label.substr(1);
        out.labels.push_back(label);
    }
    return out;
}

TickLabels logarithmicLabels(const Axis& axis)
{
    TickLabels out;
    // Plain decimals only when both ends lie within 1e-4..1e4; each tick then gets -exponent
    // decimals, so 0.01 prints with 2 and 10 or more with none.
    const bool decimal = std::log10(axis.low) >= -4.0 - 1e-9 && std::log10(axis.high) <= 4.0 + 1e-9;
    for (double v : axis.ticks) {
        const int exponent = exponentOf(v);
        out.labels.push_back(decimal ? printed("%.*f", std::max(0, -exponent), v) : powerOfTen(exponent));
    }
    return out;
}

}  // namespace

std::string powerOfTen(int exponent)
{
    if (exponent == 0)
        return "1";
    if (exponent == 1)
        return "10";
    return "10" + superscript(exponent);
}

TickLabels typesetLabels(const Axis& axis)
{
    return axis.logarithmic ? logarithmicLabels(axis) : linearLabels(axis);
}

std::string compactScientific(double value, int digits)
{
    if (value == 0.0)
        return "0";
    if (!std::isfinite(value))
        return value > 0 ? "inf" : (value < 0 ? "-inf" : "nan");
    // "1.50e-04" -> mantissa "1.5", exponent "-4"
    const std::string s = printed("%.*e", std::max(digits - 1, 0), value);
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    if (exponent == 0)
        return mantissa;
    return mantissa + "e" + std::to_string(exponent);
}

std::string shortestPlain(double value)
{
    char text[64];
    // %.6g drops trailing zeros and switches to exponent form for very large or very small values.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace chart
