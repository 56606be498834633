#include "lab/model/Recording.h"

#include <algorithm>

namespace {
constexpr std::size_t firstRoom = 512;  // samples
}

Recording::Recording(int series, std::size_t budgetBytes) : budget(budgetBytes)
{
    reset(series);
}

std::size_t Recording::sampleBytes() const
{
    const std::size_t perSeries = sizeof(PendulumState) + sizeof(double);
    return 2 * sizeof(double) + sizeof(PendulumState) + perSeries * static_cast<std::size_t>(width);
}

void Recording::reset(int series)
{
    width = std::max(series, 0);
    cap = std::max<std::size_t>(2, budget / sampleBytes());
    every = 1;
    offered = 0;
    room = 0;
    std::vector<double>().swap(times);
    std::vector<double>().swap(steps);
    std::vector<PendulumState>().swap(truths);
    std::vector<PendulumState>().swap(states);
    std::vector<double>().swap(errors);
}

std::size_t Recording::firstAt(double t) const
{
    return static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), t) - times.begin());
}

void Recording::keepEveryOther()
{
    const std::size_t w = static_cast<std::size_t>(width);
    std::size_t out = 0;
    for (std::size_t i = 0; i < times.size(); i += 2, ++out) {
        times[out] = times[i];
        steps[out] = steps[i];
        truths[out] = truths[i];
        std::copy_n(states.begin() + static_cast<std::ptrdiff_t>(i * w), w, states.begin() + static_cast<std::ptrdiff_t>(out * w));
        std::copy_n(errors.begin() + static_cast<std::ptrdiff_t>(i * w), w, errors.begin() + static_cast<std::ptrdiff_t>(out * w));
    }
    times.resize(out);
    steps.resize(out);
    truths.resize(out);
    states.resize(out * w);
    errors.resize(out * w);
}

// Grown by hand, so that the room never exceeds the limit: the vectors' own doubling would go past
// it by up to the limit again. The first room holds the first ten seconds at the default step and
// speed.
void Recording::makeRoom()
{
    if (times.size() < room)
        return;
    room = std::min(cap, std::max<std::size_t>(firstRoom, 2 * room));
    const std::size_t w = static_cast<std::size_t>(width);
    times.reserve(room);
    steps.reserve(room);
    truths.reserve(room);
    states.reserve(room * w);
    errors.reserve(room * w);
}

void Recording::add(double time, double stepSize, const PendulumState& truth, const PendulumState* stateRow,
                    const double* errorRow)
{
    // Kept samples are the output steps 0, every, 2 every, ... with no gap.
    const long step = offered++;
    if (step % every != 0)
        return;
    if (times.size() >= cap) {
        keepEveryOther();
        every *= 2;
        if (step % every != 0)
            return;
    }
    makeRoom();
    times.push_back(time);
    steps.push_back(stepSize);
    truths.push_back(truth);
    states.insert(states.end(), stateRow, stateRow + width);
    errors.insert(errors.end(), errorRow, errorRow + width);
}
