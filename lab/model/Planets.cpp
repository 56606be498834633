/*
 * Holds the four gravity presets in the gravity key's order and finds the preset whose gravity
 * matches a value within 1e-9.
 */
#include "lab/model/Planets.h"

#include <cmath>

namespace {

const std::array<Planet, 4> presets = {{
    {"Earth", 9.81},
    {"Moon", 1.62},
    {"Mars", 3.71},
    {"Jupiter", 24.79},
}};

}  // namespace

const std::array<Planet, 4>& planets()
{
    return presets;
}

const Planet* planetOf(double gravity)
{
    for (const Planet& p : presets)
        if (std::fabs(p.gravity - gravity) < 1e-9)
            return &p;
    return nullptr;
}
