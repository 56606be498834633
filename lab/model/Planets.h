#pragma once
#include <array>

// A planet's gravity, for the lab's presets.
struct Planet {
    const char* name;
    double gravity;  // m / s^2
};

// Earth, Moon, Mars, Jupiter, in the order the gravity key steps through them.
const std::array<Planet, 4>& planets();
// The planet of that gravity; nullptr for any other value.
const Planet* planetOf(double gravity);
