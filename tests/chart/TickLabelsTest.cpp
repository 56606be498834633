/*
 * Tests how tick values become text. typesetLabels gives each tick a label plus a shared factor
 * string, using a typographic minus and superscript exponents. powerOfTen writes a decade, and
 * compactScientific and shortestPlain give plain ASCII text.
 */
#include "chart/TickLabels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(TypesetLabels, LinearAxesTakeTheDecimalsTheStepNeeds)
{
    struct Case {
        const char* name;
        chart::Axis axis;
        std::vector<std::string> labels;
        std::string factor;
    };
    // The step sets the decimals: a step of 0.1 gives one decimal, so zero prints as "0.0". For
    // tiny or large ranges, a power of ten moves into the factor and the labels become small
    // numbers. A step of 2.5e-4 under ×10⁻³ becomes 0.25, which needs two decimals.
    const Case cases[] = {
        {"whole numbers", chart::linear(0.0, 200.0, 50.0), {"0", "50", "100", "150", "200"}, ""},
        {"tenths, with a real minus sign", chart::linear(-0.25, 0.25, 0.1), {"−0.2", "−0.1", "0.0", "0.1", "0.2"}, ""},
        {"tiny: a shared power of ten", chart::linear(-2e-8, 2e-8, 1e-8), {"−2", "−1", "0", "1", "2"}, "×10⁻⁸"},
        {"large: a shared power of ten", chart::linear(0.0, 3e5, 1e5), {"0", "1", "2", "3"}, "×10⁵"},
        {"quarter steps keep their second decimal", chart::linear(0.0, 1e-3, 2.5e-4),
         {"0.00", "0.25", "0.50", "0.75", "1.00"}, "×10⁻³"},
        {"a step of 2.5", chart::linear(-5.0, 5.0, 2.5), {"−5.0", "−2.5", "0.0", "2.5", "5.0"}, ""},
    };
    for (const Case& c : cases) {
        const chart::TickLabels t = chart::typesetLabels(c.axis);
        EXPECT_EQ(t.labels, c.labels) << c.name;
        // The factor is empty when no power of ten is pulled out.
        EXPECT_EQ(t.factor, c.factor) << c.name;
    }
}

TEST(TypesetLabels, LogarithmicAxesAsDecimalsOrPowersOfTen)
{
    // With subdivide set, a short range also gets 2 and 5 ticks within each decade, as in 0.2,
    // 0.5, 1 … 20.
    chart::LogTicks subdivided;
    subdivided.subdivide = true;
    struct Case {
        const char* name;
        chart::Axis axis;
        std::vector<std::string> labels;
    };
    // From 10⁻¹² to 20, the ticks fall every second decade and end at "1", because 20 is not a
    // decade. Across the 10⁻⁴ to 10² range the labels stay plain decimals.
    const Case cases[] = {
        {"short range: decimals", chart::logarithmic(0.15, 30.0, subdivided), {"0.2", "0.5", "1", "2", "5", "10", "20"}},
        {"within 10^-4..10^4: decimals", chart::logarithmic(1e-4, 1e2, chart::LogTicks{}),
         {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100"}},
        {"beyond: powers of ten", chart::logarithmic(1e-12, 20.0, chart::LogTicks{}),
         {"10⁻¹²", "10⁻¹⁰", "10⁻⁸", "10⁻⁶", "10⁻⁴", "10⁻²", "1"}},
        {"ten itself", chart::logarithmic(1e4, 1e6, chart::LogTicks{}), {"10⁴", "10⁵", "10⁶"}},
    };
    for (const Case& c : cases) {
        const chart::TickLabels t = chart::typesetLabels(c.axis);
        EXPECT_EQ(t.labels, c.labels) << c.name;
        // Logarithmic axes never use a shared factor.
        EXPECT_EQ(t.factor, "") << c.name;
    }
    // Exponents 1 and 0 print as "10" and "1", not as superscripted powers.
    EXPECT_EQ(chart::powerOfTen(1), "10");
    EXPECT_EQ(chart::powerOfTen(0), "1");
    EXPECT_EQ(chart::powerOfTen(-16), "10⁻¹⁶");
}

TEST(AsciiLabels, CompactScientificAndShortestPlain)
{
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The digits count is significant figures. Rounding 99.6 to two figures gives 1.0e2, which
    // prints as "1e2" without the trailing zero. A zero exponent is left out, as in "2.5".
    const Case cases[] = {
        {0.0, 2, "0"},       {2e-4, 2, "2e-4"},     {-1.5e-3, 2, "-1.5e-3"}, {2.5, 2, "2.5"},
        {1.26e-7, 2, "1.3e-7"}, {1.26e-7, 3, "1.26e-7"}, {99.6, 2, "1e2"},   {INFINITY, 2, "inf"},
        {-INFINITY, 2, "-inf"}, {NAN, 2, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart::compactScientific(c.value, c.digits), c.text) << c.value;
    // shortestPlain writes a value with no exponent and no trailing zeros.
    EXPECT_EQ(chart::shortestPlain(0.02), "0.02");
    EXPECT_EQ(chart::shortestPlain(10.0), "10");
    EXPECT_EQ(chart::shortestPlain(0.00125), "0.00125");
}

}  // namespace
