#pragma once

// How a colour written 0xRRGGBB looks, to normal colour vision and under the three dichromacies,
// and how far apart two colours look: the measure by which the methods' colours are chosen.
//
// sRGB to linear light, per channel c in [0, 1] (IEC 61966-2-1):
//
//     c_lin = c / 12.92                        for c <= 0.04045
//     c_lin = ((c + 0.055) / 1.055)^2.4        above
//
// A dichromat's view (Machado, Oliveira and Fernandes 2009, severity 1): the linear RGB times the
// deficiency's 3 x 3 matrix, each result clamped to [0, 1]. Every row sums to 1, so greys stay.
//
// Linear RGB to XYZ by the sRGB primaries, then to CIELAB against the D65 white
// (Xn, Yn, Zn) = (0.95047, 1, 1.08883):
//
//     L* = 116 f(Y / Yn) - 16,   a* = 500 (f(X / Xn) - f(Y / Yn)),   b* = 200 (f(Y / Yn) - f(Z / Zn)),
//     f(t) = t^(1/3) for t > (6/29)^3, else t / (3 (6/29)^2) + 4/29.
//
// The difference between two CIELAB colours is CIEDE2000 (CIE 142-2001, as Sharma, Wu and Dalal
// 2005 spell it out), with kL = kC = kH = 1:
//
//     C*_i = sqrt(a_i^2 + b_i^2),   mean C* = (C*_1 + C*_2) / 2,
//     G = (1 - sqrt(mean C*^7 / (mean C*^7 + 25^7))) / 2,   a'_i = (1 + G) a_i,
//     C'_i = sqrt(a'_i^2 + b_i^2),   h'_i = atan2(b_i, a'_i) in [0, 360) degrees (0 where C'_i = 0),
//     dL' = L_2 - L_1,   dC' = C'_2 - C'_1,
//     dh' = h'_2 - h'_1 brought into [-180, 180] (0 where a C' is 0),   dH' = 2 sqrt(C'_1 C'_2) sin(dh' / 2),
//     mean L' = (L_1 + L_2) / 2,   mean C' = (C'_1 + C'_2) / 2,
//     mean h' = (h'_1 + h'_2) / 2, taken across 0 when |h'_1 - h'_2| > 180 (h'_1 + h'_2 where a C' is 0),
//     T = 1 - 0.17 cos(mean h' - 30) + 0.24 cos(2 mean h') + 0.32 cos(3 mean h' + 6) - 0.20 cos(4 mean h' - 63),
//     S_L = 1 + 0.015 (mean L' - 50)^2 / sqrt(20 + (mean L' - 50)^2),
//     S_C = 1 + 0.045 mean C',   S_H = 1 + 0.015 mean C' T,
//     R_T = -sin(2 dtheta) R_C,   dtheta = 30 exp(-((mean h' - 275) / 25)^2),
//     R_C = 2 sqrt(mean C'^7 / (mean C'^7 + 25^7)),
//     dE00 = sqrt((dL' / S_L)^2 + (dC' / S_C)^2 + (dH' / S_H)^2 + R_T (dC' / S_C) (dH' / S_H)).
//
// A difference of about 1 is the smallest a trained eye tells apart side by side; two thin lines
// in a chart need a great deal more. No GL.
namespace colourvision {

enum class Vision { normal, deuteranopia, protanopia, tritanopia };
constexpr Vision visions[] = {Vision::normal, Vision::deuteranopia, Vision::protanopia, Vision::tritanopia};
const char* visionName(Vision v);

struct Lab {
    double L, a, b;
};

// Linear light of the three channels.
struct LinearRgb {
    double r, g, b;
};
LinearRgb linearRgb(unsigned rgb);
// As the dichromat sees it (normal: unchanged).
LinearRgb simulated(const LinearRgb& c, Vision v);
Lab cielab(const LinearRgb& c);
Lab cielab(unsigned rgb, Vision v = Vision::normal);

double ciede2000(const Lab& one, const Lab& other);
// dE00 of the two colours as the vision sees them.
double difference(unsigned one, unsigned other, Vision v);

// The smallest of the differences over the four visions, and the vision it is seen by.
struct Closest {
    double difference;
    Vision vision;
};
Closest closest(unsigned one, unsigned other);

}  // namespace colourvision
