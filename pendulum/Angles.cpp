/*
 * Converts between theta, measured from the upward vertical, and an amplitude from the hanging
 * position with a side, and folds angles and angle differences into one turn.
 */
#include "pendulum/Angles.h"

#include <cmath>

double degreesToRadians(double degrees)
{
    return degrees * pi / 180.0;
}

double radiansToDegrees(double radians)
{
    return radians * 180.0 / pi;
}

double thetaDegreesFromAmplitude(double amplitudeDegrees, Side side)
{
    // Example: 45 degrees on the right gives theta 135, and 45 on the left gives 225.
    return side == Side::Right ? 180.0 - amplitudeDegrees : 180.0 + amplitudeDegrees;
}

double thetaFromAmplitude(const Amplitude& a)
{
    return degreesToRadians(thetaDegreesFromAmplitude(a.degrees, a.side));
}

Amplitude amplitudeFromThetaDegrees(double thetaDegrees)
{
    double d = std::fmod(thetaDegrees, 360.0);
    // fmod keeps the sign of its argument, so -90 becomes 270 here, which is 90 degrees on the
    // left.
    if (d < 0.0)
        d += 360.0;
    if (d <= 180.0)
        return {180.0 - d, Side::Right};
    return {d - 180.0, Side::Left};
}

double wrapTheta(double theta)
{
    if (!std::isfinite(theta))
        return theta;
    double t = std::fmod(theta, 2.0 * pi);
    if (t < 0.0)
        t += 2.0 * pi;
    // fmod of a tiny negative number plus a turn can round up to a whole turn
    return t >= 2.0 * pi ? 0.0 : t;
}

double wrapAngleDifference(double delta)
{
    if (!std::isfinite(delta))
        return delta;
    // Here d lies in (-2 pi, 2 pi); adding or taking one turn moves it into (-pi, pi], so 3 pi / 2
    // becomes -pi / 2.
    double d = std::fmod(delta, 2.0 * pi);
    if (d > pi)
        d -= 2.0 * pi;
    else if (d <= -pi)
        d += 2.0 * pi;
    return d;
}
