#pragma once
#include "pendulum/EnergyBehaviour.h"
#include "pendulum/Methods.h"

#include <cmath>
#include <string_view>

// What the theory says of each method in the registry, by name: the tests iterate over the
// registry and look each method up here, so a method added without its expectations fails them.

struct MethodExpectation {
    const char* name;
    double order;        // global order; for the adaptive method the order of its solution
    EnergyVerdict energy;  // over the study's default run (10 000 steps of 0.02 s from 135 degrees)
    // How the step treats friction alone (omega' = -b omega): the factor one step of h puts on
    // omega, as a function of z = -b h. The exact flow's is e^z.
    double (*frictionFactor)(double z);
};

// The Runge-Kutta methods' stability polynomials; the symplectic methods take the friction's
// exact flow (split around their step); backward Euler solves for it.
inline constexpr MethodExpectation methodExpectations[] = {
    {"euler", 1.0, EnergyVerdict::bounded, [](double z) { return std::exp(z); }},
    {"midpoint", 2.0, EnergyVerdict::trendingUp, [](double z) { return 1.0 + z + z * z / 2.0; }},
    {"rk4", 4.0, EnergyVerdict::trendingDown, [](double z) { return 1.0 + z + z * z / 2.0 + z * z * z / 6.0 + z * z * z * z / 24.0; }},
    {"explicit-euler", 1.0, EnergyVerdict::trendingUp, [](double z) { return 1.0 + z; }},
    {"verlet", 2.0, EnergyVerdict::bounded, [](double z) { return std::exp(z); }},
    {"dopri5", 5.0, EnergyVerdict::trendingDown,
     [](double z) { return 1.0 + z + z * z / 2.0 + z * z * z / 6.0 + z * z * z * z / 24.0 + std::pow(z, 5) / 120.0 + std::pow(z, 6) / 600.0; }},
    {"implicit-euler", 1.0, EnergyVerdict::decayed, [](double z) { return 1.0 / (1.0 - z); }},
    {"implicit-midpoint", 2.0, EnergyVerdict::bounded, [](double z) { return std::exp(z); }},
    {"yoshida4", 4.0, EnergyVerdict::bounded, [](double z) { return std::exp(z); }},
};

// nullptr when the method has no row here: the caller fails.
inline const MethodExpectation* expectationFor(const MethodInfo& m)
{
    for (const MethodExpectation& e : methodExpectations)
        if (std::string_view(e.name) == m.name)
            return &e;
    return nullptr;
}
