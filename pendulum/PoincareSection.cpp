#include "pendulum/PoincareSection.h"

#include "pendulum/Angles.h"
#include "pendulum/StepFunctions.h"

#include <cmath>

namespace {

// theta'' of the equation the runs follow, from the one right-hand side the steps use
double acceleration(double t, const PendulumState& s, const PendulumParams& p)
{
    StepWork uncounted;
    return steps::rates(s, t, p, uncounted).angularVelocity;
}

}  // namespace

PendulumState hermiteBetween(double t0, const PendulumState& a, double t1, const PendulumState& b,
                             double t, const PendulumParams& p)
{
    const double h = t1 - t0;
    const double u = (t - t0) / h;
    const double u2 = u * u, u3 = u2 * u;
    const double h00 = 2.0 * u3 - 3.0 * u2 + 1.0, h10 = u3 - 2.0 * u2 + u;
    const double h01 = -2.0 * u3 + 3.0 * u2, h11 = u3 - u2;
    const double accA = acceleration(t0, a, p), accB = acceleration(t1, b, p);
    return {h00 * a.angle + h10 * h * a.angularVelocity + h01 * b.angle + h11 * h * b.angularVelocity,
            h00 * a.angularVelocity + h10 * h * accA + h01 * b.angularVelocity + h11 * h * accB};
}

void PoincareSection::reset(const PendulumParams& p, int series)
{
    params = p;
    drivePeriod = p.driveAmplitude != 0.0 && p.driveFrequency > 0.0 ? 2.0 * pi / p.driveFrequency : 0.0;
    passed = 0;
    next = 0;
    // the memory back, as the record gives it back on a restart
    std::vector<std::vector<PendulumState>>(static_cast<std::size_t>(series)).swap(kept);
}

void PoincareSection::step(double t0, const PendulumState* before, double t1, const PendulumState* after)
{
    if (!(drivePeriod > 0.0) || !(t1 > t0))
        return;
    // Within a part in 1e9 of the period a step's end counts as landing on it: steps that divide
    // the period meet it exactly instead of interpolating across a sliver of a step.
    const double slack = 1e-9 * drivePeriod;
    for (;;) {
        const double t = static_cast<double>(passed + 1) * drivePeriod;
        if (t > t1 + slack)
            return;
        const bool landed = std::fabs(t - t1) <= slack;
        const bool full = !kept.empty() && kept.front().size() == limit;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const PendulumState s = landed ? after[i] : hermiteBetween(t0, before[i], t1, after[i], t, params);
            if (full)
                kept[i][next] = s;  // over the oldest
            else
                kept[i].push_back(s);
        }
        if (full && ++next == limit)
            next = 0;
        ++passed;
    }
}

const std::vector<PendulumState>& PoincareSection::points(int series) const
{
    return kept[static_cast<std::size_t>(series)];
}

std::vector<PendulumState> PoincareSection::inOrder(int series) const
{
    const std::vector<PendulumState>& ring = points(series);
    std::vector<PendulumState> ordered;
    ordered.reserve(ring.size());
    // until the ring is full `next` stays 0 and the points are in order already
    const std::size_t oldest = ring.size() == limit ? next : 0;
    ordered.insert(ordered.end(), ring.begin() + static_cast<std::ptrdiff_t>(oldest), ring.end());
    ordered.insert(ordered.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(oldest));
    return ordered;
}
