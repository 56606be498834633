/*
 * Turns the shared model and ladder options into what runs need: the start state, each rung's
 * step, step count and tolerance, and the plot title's friction and drive line.
 */
#include "study/StudyOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

PendulumState ModelOptions::start() const
{
    return {thetaFromAmplitude(amplitude), 0.0};
}

double Ladder::step(int k) const
{
    // h0 / 2^k: with h0 = 0.1 and k = 3 the step is 0.0125 s.
    return h0 / std::ldexp(1.0, k);
}

long Ladder::steps(int k) const
{
    // Rounded to the nearest whole step and never below one, so T = 10 at 0.0125 s gives 800.
    return std::max(1L, std::lround(time / step(k)));
}

double Ladder::tolerance(int k) const
{
    const double loosest = 1e-3;
    const double tightest = 1e-13;
    const double tol = loosest * std::pow(10.0, -k);
    // Rung k gives 1e-3 · 10^-k, so k = 10 is 1e-13 and k = 11 returns 0; the 0.99 margin keeps
    // 1e-13 itself despite pow's rounding.
    return tol < tightest * 0.99 ? 0.0 : tol;
}

long Ladder::adaptiveSteps() const
{
    return std::max(1L, std::lround(time / defaultModel().stepSize));
}

double Ladder::totalSteps(const std::vector<Method>& methods) const
{
    double total = 0.0;
    for (Method m : methods)
        for (int k = 0; k <= halvings; ++k)
            if (!methodInfo(m).adaptive)
                total += static_cast<double>(steps(k));
            else if (tolerance(k) > 0.0)
                total += static_cast<double>(adaptiveSteps());
    return total;
}

double Ladder::adaptiveStep() const
{
    return time / static_cast<double>(adaptiveSteps());
}

double ModelOptions::theta0Degrees() const
{
    return thetaDegreesFromAmplitude(amplitude.degrees, amplitude.side);
}

std::string ModelOptions::forcesLine() const
{
    if (params().conservative())
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "friction b = %g 1/s, drive A = %g rad/s², Ω = %g rad/s", damping, driveAmplitude,
                  driveFrequency);
    return text;
}

std::string ModelOptions::titleForces() const
{
    const std::string line = forcesLine();
    return line.empty() ? line : "\n" + line;
}
