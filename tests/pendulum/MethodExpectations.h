#pragma once
#include "pendulum/Methods.h"

#include <string_view>

// What the theory says of each method in the registry, by name: the tests iterate over the
// registry and look each method up here, so a method added without its expectations fails them.

enum class EnergyTrend { Bounded, Up, Down };

struct MethodExpectation {
    const char* name;
    double order;        // global order; for the adaptive method the order of its solution
    EnergyTrend energy;  // over the demonstration's long run (10 000 steps of 0.02 s from 135 degrees)
};

inline constexpr MethodExpectation methodExpectations[] = {
    {"euler", 1.0, EnergyTrend::Bounded},
    {"midpoint", 2.0, EnergyTrend::Up},
    {"rk4", 4.0, EnergyTrend::Down},
    {"explicit-euler", 1.0, EnergyTrend::Up},
    {"verlet", 2.0, EnergyTrend::Bounded},
    {"dopri5", 5.0, EnergyTrend::Down},
    {"implicit-euler", 1.0, EnergyTrend::Down},
    {"implicit-midpoint", 2.0, EnergyTrend::Bounded},
    {"yoshida4", 4.0, EnergyTrend::Bounded},
};

// nullptr when the method has no row here: the caller fails.
inline const MethodExpectation* expectationFor(const MethodInfo& m)
{
    for (const MethodExpectation& e : methodExpectations)
        if (std::string_view(e.name) == m.name)
            return &e;
    return nullptr;
}
