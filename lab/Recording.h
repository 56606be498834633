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
    std::array<double, methodCount> relativeError{};    // (E - E0) / E0
};

// The recorded series of a run, from its start. Memory stays bounded however long the run: once
// `limit` samples are held, every other one is dropped and from then on only every second step is
// kept (then every fourth, and so on), so the record always spans the whole run.
class Recording {
public:
    explicit Recording(std::size_t limit = 50000);

    // Offers the sample of the next output step; kept or skipped by the current stride.
    void add(const LabSample& sample);
    void clear();

    const std::vector<LabSample>& samples() const { return kept; }
    // Output steps between kept samples: 1 until the limit was first reached.
    long stride() const { return every; }
    std::size_t limit() const { return cap; }

private:
    std::size_t cap;
    long every = 1;
    long offered = 0;  // output steps offered since the start
    std::vector<LabSample> kept;
};
