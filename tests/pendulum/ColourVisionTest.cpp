#include "pendulum/ColourVision.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace colourvision;

namespace {

// Sharma, Wu and Dalal (2005), table 1: pairs of CIELAB colours chosen to exercise every branch of
// the formula (hues either side of 0 and 180 degrees, greys, the blue region's rotation term), with
// their CIEDE2000 difference.
struct SharmaPair {
    Lab one, other;
    double difference;
};
const SharmaPair sharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColourVision, Ciede2000GivesSharmasTableBothWaysRound)
{
    for (size_t i = 0; i < sizeof sharmaPairs / sizeof sharmaPairs[0]; ++i) {
        const SharmaPair& p = sharmaPairs[i];
        SCOPED_TRACE("pair " + std::to_string(i + 1));
        // the table gives four decimals
        EXPECT_NEAR(ciede2000(p.one, p.other), p.difference, 0.5e-4);
        EXPECT_NEAR(ciede2000(p.other, p.one), p.difference, 0.5e-4);
    }
    EXPECT_EQ(ciede2000({40.0, 10.0, -20.0}, {40.0, 10.0, -20.0}), 0.0);
}

// The sRGB primaries and white in CIELAB under D65, as colour references print them.
TEST(ColourVision, SrgbColoursTakeTheirCielabValues)
{
    struct Case {
        unsigned rgb;
        Lab lab;
    };
    const Case cases[] = {
        {0xFFFFFF, {100.0, 0.0, 0.0}},       {0x000000, {0.0, 0.0, 0.0}},
        {0xFF0000, {53.24, 80.09, 67.20}},   {0x00FF00, {87.73, -86.18, 83.18}},
        {0x0000FF, {32.30, 79.19, -107.86}}, {0x808080, {53.59, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        const Lab lab = cielab(c.rgb);
        // the references give two decimals
        EXPECT_NEAR(lab.L, c.lab.L, 0.01);
        EXPECT_NEAR(lab.a, c.lab.a, 0.01);
        EXPECT_NEAR(lab.b, c.lab.b, 0.01);
    }
}

// A dichromat sees greys as they are; the colours along the confusion axis of the deficiency come
// together, the ones across it stay apart. The two measurements of the old palette a teacher's
// report quotes come out as quoted.
TEST(ColourVision, DichromatsConfuseTheirOwnColoursAndKeepGreys)
{
    for (Vision v : visions)
        for (unsigned grey : {0x000000u, 0x404040u, 0x808080u, 0xFFFFFFu}) {
            SCOPED_TRACE(visionName(v));
            // the matrices' rows sum to 1 to six decimals
            EXPECT_LT(difference(grey, grey, v), 1e-12);
            const Lab lab = cielab(grey, v);
            EXPECT_NEAR(lab.a, 0.0, 1e-3);
            EXPECT_NEAR(lab.b, 0.0, 1e-3);
        }
    // red against green: far apart to normal vision, close for the red-green dichromats, still
    // apart under tritanopia, whose confusion runs from blue to yellow
    const double normal = difference(0xCC3333, 0x669900, Vision::normal);
    EXPECT_GT(normal, 40.0);
    EXPECT_LT(difference(0xCC3333, 0x669900, Vision::deuteranopia), normal / 3.0);
    EXPECT_LT(difference(0xCC3333, 0x669900, Vision::protanopia), normal / 2.0);
    EXPECT_GT(difference(0xCC3333, 0x669900, Vision::tritanopia), normal / 2.0);

    // quoted to one decimal: vermillion against olive under deuteranopia, reddish purple against
    // purple to normal vision
    EXPECT_NEAR(difference(0xD55E00, 0x999933, Vision::deuteranopia), 5.1, 0.05);
    EXPECT_NEAR(difference(0xCC79A7, 0xAA4499, Vision::normal), 16.7, 0.05);
    const Closest worst = closest(0xD55E00, 0x999933);
    EXPECT_EQ(worst.vision, Vision::deuteranopia);
    EXPECT_NEAR(worst.difference, 5.1, 0.05);
}

}  // namespace
