#pragma once
#include "pendulum/PendulumPhysics.h"

#include <cstddef>
#include <vector>

// The recorded series of a run, from its start: at each kept output step its time, the step size
// in force, the true motion's state (the exact motion's, or the reference's where there is none:
// the chart's angle modes plot it and measure against it without walking the reference again),
// and every series' state and relative energy error (E - E0) / E0. The number of series is set by
// reset(); each sample holds that many.
//
// Its memory stays within a budget in bytes however long the run and whatever the speed and h:
// the budget gives the number of samples held (`limit`, fewer as series add to a sample's size),
// and once that many are held every other one is dropped and from then on only every second step
// is kept (then every fourth, and so on), so the record always spans the whole run. reset() gives
// the memory back, so that a restart after a fast run does not go on holding the budget.
class Recording {
public:
    static constexpr std::size_t defaultBudgetBytes = std::size_t{8} << 20;

    explicit Recording(int series = 0, std::size_t budgetBytes = defaultBudgetBytes);

    // Empty, for samples of `series` series.
    void reset(int series);

    // Offers the next output step's sample (`states` and `errors` hold a value per series); kept
    // or skipped by the current stride.
    void add(double time, double stepSize, const PendulumState& truth, const PendulumState* states,
             const double* errors);

    int series() const { return width; }
    std::size_t size() const { return times.size(); }
    bool empty() const { return times.empty(); }
    double time(std::size_t i) const { return times[i]; }
    double stepSize(std::size_t i) const { return steps[i]; }
    const PendulumState& truth(std::size_t i) const { return truths[i]; }
    const PendulumState& state(std::size_t i, int series) const { return states[at(i, series)]; }
    double relativeError(std::size_t i, int series) const { return errors[at(i, series)]; }
    // The index of the first sample at or after time t.
    std::size_t firstAt(double t) const;

    // Output steps between kept samples: 1 until the limit was first reached.
    long stride() const { return every; }
    // Samples the budget holds; at least two, even for a budget smaller than that.
    std::size_t limit() const { return cap; }
    // What one sample takes.
    std::size_t sampleBytes() const;
    // Memory taken by the samples, held or room for them.
    std::size_t bytesHeld() const { return room * sampleBytes(); }

private:
    std::size_t at(std::size_t i, int series) const { return i * static_cast<std::size_t>(width) + static_cast<std::size_t>(series); }
    void keepEveryOther();
    void makeRoom();

    std::size_t budget;
    int width = 0;
    std::size_t cap = 2;
    std::size_t room = 0;  // samples there is memory for
    long every = 1;
    long offered = 0;  // output steps offered since the start
    std::vector<double> times, steps;
    std::vector<PendulumState> truths;
    std::vector<PendulumState> states;  // width per sample
    std::vector<double> errors;         // width per sample
};
