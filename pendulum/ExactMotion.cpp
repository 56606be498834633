/*
 * Evaluates the closed-form motion of a pendulum released at rest. The constructor checks the
 * start angle and the parameters, then fixes the modulus, K(k), the natural frequency and the
 * period once. at then only evaluates the Jacobi functions at a phase reduced to one period.
 * startAngleProblem words the angle check in degrees for both callers.
 */
#include "pendulum/ExactMotion.h"

#include "pendulum/Angles.h"

#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/jacobi_elliptic.hpp>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

}  // namespace

std::string startAngleProblem(double degrees)
{
    if (degrees >= minStartAngleDegrees && degrees <= maxStartAngleDegrees)
        return {};
    std::ostringstream text;
    text << "start angle " << degrees << " is outside " << minStartAngleDegrees << " to "
         << maxStartAngleDegrees << " degrees from the upward vertical";
    return text.str();
}

ExactMotion::ExactMotion(double startTheta, const PendulumParams& p) : theta0(startTheta)
{
    // a hair of slack, so that 1 and 179 degrees turned into radians still pass
    const double degrees = startTheta * 180.0 / pi;
    const double slack = 1e-9;
    // The negated form also rejects a NaN angle, since every comparison with NaN is false.
    if (!(degrees >= minStartAngleDegrees - slack && degrees <= maxStartAngleDegrees + slack))
        throw std::invalid_argument(startAngleProblem(degrees));
    if (!(p.gravity > 0.0) || !(p.length > 0.0) || !std::isfinite(p.gravity) ||
        !std::isfinite(p.length))
        throw std::invalid_argument("gravity and length must be positive");

    // Turns the angle from the upward vertical into one from the downward: 90 degrees gives phi0 =
    // -pi/2, sign -1 and k = sin(pi/4), about 0.707.
    const double phi0 = startTheta - pi;
    sign = phi0 < 0.0 ? -1.0 : 1.0;
    modulus = std::sin(std::fabs(phi0) / 2.0);
    quarterPeriod = boost::math::ellint_1(modulus);
    naturalFrequency = std::sqrt(p.gravity / p.length);
    periodSeconds = 4.0 * quarterPeriod / naturalFrequency;
}

PendulumState ExactMotion::at(double t) const
{
    // sn and cn have period 4K in their argument: reduce it first so that long runs keep their
    // accuracy.
    const double phase = std::fmod(naturalFrequency * t, 4.0 * quarterPeriod);
    double cn = 0.0;
    double dn = 0.0;
    // At t = 0 the argument is K, where sn = 1 and cn = 0, so phi = sign * 2 asin(k) = phi0 with
    // zero rate: released at rest.
    const double sn = boost::math::jacobi_elliptic(modulus, quarterPeriod - phase, &cn, &dn);
    const double phi = sign * 2.0 * std::asin(modulus * sn);
    const double phiRate = -sign * 2.0 * modulus * naturalFrequency * cn;
    // Back to the angle from the upward vertical.
    return {phi + pi, phiRate};
}

double smallAnglePeriod(const PendulumParams& p)
{
    return 2.0 * pi * std::sqrt(p.length / p.gravity);
}
