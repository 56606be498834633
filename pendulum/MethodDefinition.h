#pragma once
#include "pendulum/MethodScheme.h"

#include <cstddef>
#include <string>

// A method as a file defines it (MethodFile.h reads one), before it joins the registry.
constexpr std::size_t maxMethodNameLength = 32;   // characters
constexpr std::size_t maxMethodTitleLength = 64;  // bytes of UTF-8

struct MethodDefinition {
    std::string name;        // as --method takes it: lowercase letters, digits and hyphens
    std::string title;       // for legends and tables
    unsigned colour = 0;     // 0xRRGGBB, where hasColour
    bool hasColour = false;  // else the registry gives it a colour of its own
    MethodScheme scheme;
};
