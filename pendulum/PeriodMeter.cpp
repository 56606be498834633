#include "pendulum/PeriodMeter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586476925286766559;

// Hermite cubic through (0, w0) and (1, w1) with slopes d0 and d1 (already scaled by the interval).
double hermite(double s, double w0, double w1, double d0, double d1)
{
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * w0 + (s3 - 2 * s2 + s) * d0 + (-2 * s3 + 3 * s2) * w1 +
           (s3 - s2) * d1;
}

// The root in [0, 1] of the cubic, which changes sign there: bisection, sixty halvings leave an
// interval far below double resolution of the time.
double root(double w0, double w1, double d0, double d1)
{
    double lo = 0.0;
    double hi = 1.0;
    const bool risingAtLo = w0 < 0.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double w = hermite(mid, w0, w1, d0, d1);
        if ((w < 0.0) == risingAtLo)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

PeriodMeter::PeriodMeter(const PendulumParams& p) : params(p) {}

void PeriodMeter::reset()
{
    haveSample = false;
    count = 0;
    first = 0.0;
    recent = {};
    topCrossings = 0;
    tops = {};
    topWays = {};
}

void PeriodMeter::add(double t, const PendulumState& s)
{
    if (haveSample && t > lastTime) {
        const double w0 = lastState.angularVelocity;
        const double w1 = s.angularVelocity;
        if (w1 == 0.0 && w0 != 0.0) {
            found(t);
        } else if (w0 != 0.0 && (w0 < 0.0) != (w1 < 0.0)) {
            const double dt = t - lastTime;
            const double d0 = derivatives(lastState, params).angularVelocity * dt;
            const double d1 = derivatives(s, params).angularVelocity * dt;
            found(lastTime + dt * root(w0, w1, d0, d1));
        }
        // Over the top: theta passed a multiple of a full turn. theta is a cubic between the
        // samples too, with omega as its slope.
        const double turn0 = std::floor(lastState.angle / twoPi);
        const double turn1 = std::floor(s.angle / twoPi);
        if (std::isfinite(turn0) && std::isfinite(turn1) && turn0 != turn1) {
            const double top = twoPi * std::max(turn0, turn1);
            const double dt = t - lastTime;
            const double a0 = lastState.angle - top;
            const double a1 = s.angle - top;
            const double at = a0 == 0.0 ? 0.0
                : root(a0, a1, lastState.angularVelocity * dt, s.angularVelocity * dt);
            crossedTop(lastTime + dt * at, turn1 > turn0 ? 1 : -1);
        }
    }
    haveSample = true;
    lastTime = t;
    lastState = s;
}

void PeriodMeter::found(double t)
{
    if (count == 0)
        first = t;
    recent = {t, recent[0], recent[1]};
    ++count;
}

void PeriodMeter::crossedTop(double t, int way)
{
    tops = {t, tops[0]};
    topWays = {way, topWays[0]};
    ++topCrossings;
}

double PeriodMeter::lastPeriod() const
{
    if (count < 3)
        return 0.0;
    // a crossing of the top inside it makes it no swing's period
    if (topCrossings > 0 && tops[0] > recent[2])
        return 0.0;
    return recent[0] - recent[2];
}

bool PeriodMeter::rotating() const
{
    return topCrossings > 0 && (count == 0 || tops[0] > recent[0]);
}

double PeriodMeter::turnTime() const
{
    if (!rotating() || topCrossings < 2 || topWays[0] != topWays[1])
        return 0.0;
    // both crossings after the last turning point: one full turn between them
    if (count > 0 && tops[1] < recent[0])
        return 0.0;
    return tops[0] - tops[1];
}

double PeriodMeter::meanPeriod() const
{
    if (count < 3)
        return 0.0;
    // the last turning point on the same side as the first: the latest or the one before
    const bool latestOnFirstSide = (count - 1) % 2 == 0;
    const long periods = (latestOnFirstSide ? count - 1 : count - 2) / 2;
    return ((latestOnFirstSide ? recent[0] : recent[1]) - first) / static_cast<double>(periods);
}
