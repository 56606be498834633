#include "study/StudyOptions.h"

#include <algorithm>
#include <cmath>

PendulumState ModelOptions::start() const
{
    return {thetaFromAmplitude(amplitude), 0.0};
}

double Ladder::step(int k) const
{
    return h0 / std::ldexp(1.0, k);
}

long Ladder::steps(int k) const
{
    return std::max(1L, std::lround(time / step(k)));
}

double Ladder::tolerance(int k) const
{
    const double loosest = 1e-3;
    const double tightest = 1e-13;
    const double tol = loosest * std::pow(10.0, -k);
    return tol < tightest * 0.99 ? 0.0 : tol;
}

double ModelOptions::theta0Degrees() const
{
    return thetaDegreesFromAmplitude(amplitude.degrees, amplitude.side);
}
