#pragma once
#include "chart/Axis.h"

#include <string>
#include <vector>

// Numbers as the charts label their ticks. Two faces: typeset text (SVG, any Unicode: a real minus
// sign, superscript exponents) and the lab's bitmap fonts (ASCII: "2e-4").
namespace chart {

// Typeset labels of an axis, one per tick, and the power of ten that linear labels share when
// they would be very small or very large ("×10⁻⁸", else empty).
struct TickLabels {
    std::vector<std::string> labels;
    std::string factor;
};

// "1", "10", "10⁻⁸".
std::string powerOfTen(int exponent);

// Linear axes: as many decimals as the step needs, a shared power of ten when the largest tick is
// under 0.01 or 10^5 and more. Logarithmic axes: plain decimals (0.01, 0.1, 1) while the range
// stays within 10^-4..10^4, powers of ten beyond.
TickLabels typesetLabels(const Axis& axis);

// ASCII, at most `digits` significant digits: "2e-4", "-1.5e-3", "0", "inf".
std::string compactScientific(double value, int digits = 2);

// The shortest plain form: "0.02", "10", "0.00125".
std::string shortestPlain(double value);

}  // namespace chart
