#pragma once
#include "pendulum/PendulumPhysics.h"

#include <string>

// The exact motion of the pendulum released at rest. With phi = theta - pi, the angle from the
// DOWNWARD vertical, a start phi0, k = sin(|phi0| / 2) and omega0 = sqrt(g / L):
//
//     phi(t)   = sign(phi0) * 2 asin(k sn(K(k) - omega0 t, k))
//     phi'(t)  = -sign(phi0) * 2 k omega0 cn(K(k) - omega0 t, k)
//     period T = 4 K(k) / omega0,
//
// sn and cn the Jacobi elliptic functions and K the complete elliptic integral of the first kind,
// both of modulus k. For small swings T tends to 2 pi sqrt(L / g).

// Start angles are given from the UPWARD vertical, as everywhere in the program; the exact motion
// is known for 1 to 179 degrees (0 balances on top for ever, 180 hangs at rest).
constexpr double minStartAngleDegrees = 1.0;
constexpr double maxStartAngleDegrees = 179.0;

// Empty when the angle (degrees from the upward vertical) is allowed, else what is wrong with it.
std::string startAngleProblem(double degrees);

class ExactMotion {
public:
    // theta0 in radians from the upward vertical, released at rest. Throws std::invalid_argument
    // (with startAngleProblem's text) outside 1..179 degrees, and for a length or gravity that is
    // not positive.
    ExactMotion(double theta0, const PendulumParams& p);

    // theta and omega at time t (seconds since release).
    PendulumState at(double t) const;
    double period() const { return periodSeconds; }
    double startAngle() const { return theta0; }

private:
    double theta0;
    double sign;           // of phi0
    double modulus;        // k
    double quarterPeriod;  // K(k), in the argument of sn
    double naturalFrequency;  // omega0 = sqrt(g / L)
    double periodSeconds;
};

// 2 pi sqrt(L / g), the period of an infinitely small swing.
double smallAnglePeriod(const PendulumParams& p);
