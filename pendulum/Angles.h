#pragma once

// Two ways to state where the bob is.
//
//   theta      radians (or degrees) from the UPWARD vertical, as the equations have it: 0 balances
//              on top, pi hangs at rest; the bob is at x = L sin(theta), y = L cos(theta) from the
//              pivot, so 0 < theta < pi lies on the right of the pivot and pi < theta < 2 pi on its
//              left.
//   amplitude  degrees from the hanging position, 0 to 180, and the side of the pivot: how a
//              teacher states a start ("a 45 degree swing"). theta = 180 - amplitude on the right,
//              180 + amplitude on the left.

constexpr double pi = 3.14159265358979323846;

enum class Side { Right, Left };

struct Amplitude {
    double degrees = 0.0;
    Side side = Side::Right;
};

// The starts both programs accept: 1 to 179 degrees from the hanging position, on either side
// (the exact motion is known there; 0 hangs at rest, 180 balances on top for ever).
constexpr double minAmplitudeDegrees = 1.0;
constexpr double maxAmplitudeDegrees = 179.0;

// degrees * pi / 180: 135 gives exactly 3 pi / 4, so both programs start from the same bits.
double degreesToRadians(double degrees);
double radiansToDegrees(double radians);

// theta in degrees from the upward vertical for an amplitude on a side.
double thetaDegreesFromAmplitude(double amplitudeDegrees, Side side);
// theta in radians for an amplitude on a side: the one conversion both programs start a run with.
// Going from theta in degrees to the amplitude and back gives the same theta, bit for bit.
double thetaFromAmplitude(const Amplitude& a);
// The amplitude and side of theta (degrees from the upward vertical, any number of turns). The
// bob straight below is 0 on the right, straight above 180 on the right.
Amplitude amplitudeFromThetaDegrees(double thetaDegrees);

// theta wrapped to one turn around the lowest point: [0, 2 pi), pi at the bottom, so a swing on
// either side stays in one piece and a pendulum that goes over the top wraps at the top. A value
// that is not finite (a run that blew up) comes back as it is.
double wrapTheta(double theta);
// A difference of two angles brought into (-pi, pi]: how far apart they are on the circle.
double wrapAngleDifference(double delta);
