#pragma once
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"

#include <array>
#include <cstddef>
#include <vector>

// What every method had reached at one output step, and its relative energy error there.
struct LabSample {
    double time = 0.0;                                  // seconds since the start
    double stepSize = 0.0;                              // h in force, s
    std::array<PendulumState, methodCount> states{};    // indexed like allMethods()
    // The exact motion's state at that time, or the reference's where there is no exact motion:
    // the chart's angle modes plot it and measure against it without walking the reference again.
    PendulumState truth{};
    std::array<double, methodCount> relativeError{};    // (E - E0) / E0
};

// The recorded series of a run, from its start. Its memory stays within a budget in bytes however
// long the run and whatever the speed and h: the budget gives the number of samples held (`limit`,
// fewer as methods add to a sample's size), and once that many are held every other one is
// dropped and from then on only every second step is kept (then every fourth, and so on), so the
// record always spans the whole run. clear() gives the memory back, so that a restart after a fast
// run does not go on holding the budget.
class Recording {
public:
    static constexpr std::size_t defaultBudgetBytes = std::size_t{8} << 20;

    explicit Recording(std::size_t budgetBytes = defaultBudgetBytes);

    // Offers the sample of the next output step; kept or skipped by the current stride.
    void add(const LabSample& sample);
    void clear();

    const std::vector<LabSample>& samples() const { return kept; }
    // Output steps between kept samples: 1 until the limit was first reached.
    long stride() const { return every; }
    // Samples the budget holds; at least two, even for a budget smaller than that.
    std::size_t limit() const { return cap; }
    // Memory taken by the samples, held or room for them.
    std::size_t bytesHeld() const { return kept.capacity() * sizeof(LabSample); }

private:
    std::size_t cap;
    long every = 1;
    long offered = 0;  // output steps offered since the start
    std::vector<LabSample> kept;
};
