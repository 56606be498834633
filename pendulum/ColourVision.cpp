/*
 * Turns a 0xRRGGBB colour into linear light, optionally passes it through a dichromacy matrix,
 * converts it to CIELAB and compares two colours by CIEDE2000. difference chains these steps for
 * one vision. closest runs difference over all four visions to find the one under which a pair
 * looks most alike. All functions depend only on their arguments.
 */
#include "pendulum/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace colourvision {

namespace {

constexpr double degrees = 3.14159265358979323846 / 180.0;

// Machado, Oliveira and Fernandes (2009), severity 1.0, rows acting on linear (r, g, b).
constexpr double deuteranopiaMatrix[3][3] = {{0.367322, 0.860646, -0.227968},
                                             {0.280085, 0.672501, 0.047413},
                                             {-0.011820, 0.042940, 0.968881}};
constexpr double protanopiaMatrix[3][3] = {{0.152286, 1.052583, -0.204868},
                                           {0.114503, 0.786281, 0.099216},
                                           {-0.003882, -0.048116, 1.051998}};
constexpr double tritanopiaMatrix[3][3] = {{1.255528, -0.076749, -0.178779},
                                           {-0.078411, 0.930809, 0.147602},
                                           {0.004733, 0.691367, 0.303900}};

double toLinear(unsigned byte)
{
    const double c = static_cast<double>(byte) / 255.0;
    // Bytes 0 to 10 fall on the straight segment, since 10 / 255 is about 0.039; 255 gives exactly
    // 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t)
{
    constexpr double delta = 6.0 / 29.0;
    // Below the cube of 6/29 a straight segment replaces the cube root, which would be infinitely
    // steep at 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
}

// The hue angle in [0, 360) degrees; 0 for a grey.
double hueDegrees(double b, double a)
{
    // atan2 of two zeros depends on their signs and can give pi, so a grey gets 0 outright.
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = std::atan2(b, a) / degrees;
    // Example: b = -1 and a = 0 give -90, which is returned as 270.
    return h < 0.0 ? h + 360.0 : h;
}

double seventhPowerShare(double c)
{
    const double c7 = std::pow(c, 7.0);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

}  // namespace

const char* visionName(Vision v)
{
    switch (v) {
    case Vision::normal: return "normal vision";
    case Vision::deuteranopia: return "deuteranopia";
    case Vision::protanopia: return "protanopia";
    case Vision::tritanopia: return "tritanopia";
    }
    return "";
}

LinearRgb linearRgb(unsigned rgb)
{
    // Example: 0x336699 splits into the bytes 0x33, 0x66 and 0x99 for red, green and blue; bits
    // above the lowest 24 are ignored.
    return {toLinear((rgb >> 16) & 0xFFu), toLinear((rgb >> 8) & 0xFFu), toLinear(rgb & 0xFFu)};
}

LinearRgb simulated(const LinearRgb& c, Vision v)
{
    const double(*m)[3] = nullptr;
    switch (v) {
    case Vision::normal: return c;
    case Vision::deuteranopia: m = deuteranopiaMatrix; break;
    case Vision::protanopia: m = protanopiaMatrix; break;
    case Vision::tritanopia: m = tritanopiaMatrix; break;
    }
    // Clamping keeps a matrix result outside [0, 1] from reaching the Lab conversion as impossible
    // light.
    auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}

Lab cielab(const LinearRgb& c)
{
    const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
    // Dividing by the white's X, Y and Z makes 0xFFFFFF come out near L 100, a 0, b 0.
    const double fx = labF(x / 0.95047), fy = labF(y / 1.0), fz = labF(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab cielab(unsigned rgb, Vision v)
{
    return cielab(simulated(linearRgb(rgb), v));
}

double ciede2000(const Lab& one, const Lab& other)
{
    const double meanC = (std::hypot(one.a, one.b) + std::hypot(other.a, other.b)) / 2.0;
    const double g = 0.5 * (1.0 - seventhPowerShare(meanC));
    const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * other.a;
    const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, other.b);
    const double h1 = hueDegrees(one.b, a1), h2 = hueDegrees(other.b, a2);
    // A zero chroma on either side leaves the hue meaningless, so the hue difference is 0 and the
    // mean hue is the plain sum.
    const bool grey = c1 * c2 == 0.0;

    const double dL = other.L - one.L;
    const double dC = c2 - c1;
    double dh = grey ? 0.0 : h2 - h1;
    // Example: h1 350 and h2 10 give -340, which is brought to 20 across 0.
    if (dh > 180.0)
        dh -= 360.0;
    else if (dh < -180.0)
        dh += 360.0;
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(dh / 2.0 * degrees);

    const double meanL = (one.L + other.L) / 2.0;
    const double meanCp = (c1 + c2) / 2.0;
    double meanH = h1 + h2;
    if (!grey) {
        if (std::fabs(h1 - h2) <= 180.0)
            meanH /= 2.0;
        else
            meanH = (meanH < 360.0 ? meanH + 360.0 : meanH - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos((meanH - 30.0) * degrees) + 0.24 * std::cos(2.0 * meanH * degrees) +
                     0.32 * std::cos((3.0 * meanH + 6.0) * degrees) - 0.20 * std::cos((4.0 * meanH - 63.0) * degrees);
    const double l50 = (meanL - 50.0) * (meanL - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * meanCp;
    const double sH = 1.0 + 0.015 * meanCp * t;
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    // dTheta peaks at 30 for a mean hue of 275 and falls off quickly on either side, and the
    // chroma share makes the term vanish for small chroma.
    const double rT = -std::sin(2.0 * dTheta * degrees) * 2.0 * seventhPowerShare(meanCp);

    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double difference(unsigned one, unsigned other, Vision v)
{
    return ciede2000(cielab(one, v), cielab(other, v));
}

Closest closest(unsigned one, unsigned other)
{
    // Normal vision is the starting value and is also in visions, so it is compared against
    // itself; the strict < keeps the earlier vision on a tie.
    Closest worst{difference(one, other, Vision::normal), Vision::normal};
    for (Vision v : visions) {
        const double d = difference(one, other, v);
        if (d < worst.difference)
            worst = {d, v};
    }
    return worst;
}

}  // namespace colourvision
