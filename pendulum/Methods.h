#pragma once
#include <array>
#include <string_view>

// The integration methods a user can pick by name, in the order they are listed everywhere (the
// study tool's tables, the lab's legend). Each has one colour in every picture: the Okabe-Ito
// palette, which colour-blind readers can tell apart; the exact motion is drawn in black.
enum class Method { Euler, Midpoint, RungeKutta4, ExplicitEuler, Verlet, DormandPrince };

struct MethodInfo {
    Method method;
    const char* name;   // command-line name: euler, midpoint, rk4, explicit-euler, verlet, dopri5
    const char* title;  // for legends: "Semi-implicit Euler", ...
    unsigned colour;    // 0xRRGGBB
    int order;          // global order of accuracy in h; for dopri5 the order of the solution kept
    bool adaptive;      // chooses its own steps (dopri5); the others take the fixed step h
};

constexpr unsigned exactMotionColour = 0x000000;

const std::array<MethodInfo, 6>& allMethods();
const MethodInfo& methodInfo(Method method);
// nullptr when no method has that name.
const MethodInfo* findMethod(std::string_view name);
