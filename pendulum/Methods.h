#pragma once
#include "pendulum/Dual.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/StepFunctions.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

// The method registry: every integration method the programs offer is one row of the table below,
// in the order they are listed everywhere (the study tool's tables, the lab's legend, keys and
// record). Everything else (array sizes, keys, help lines, legends, the study's --method, the test
// tables) is derived from it, so a new fixed-step method is its row and its step function.

// A method is its row in the table.
class Method {
public:
    constexpr explicit Method(int row = -1) : row(row) {}
    constexpr int index() const { return row; }
    constexpr bool operator==(Method other) const { return row == other.row; }
    constexpr bool operator!=(Method other) const { return row != other.row; }

    // The methods the programs' own code names; the others are reached through the table.
    static const Method Euler;
    static const Method Midpoint;
    static const Method RungeKutta4;
    static const Method ExplicitEuler;
    static const Method Verlet;
    static const Method DormandPrince;

private:
    int row;
};

// One step of h from time t (the drive depends on it).
using StepFunction = void (*)(PendulumState& s, const PendulumParams& p, double t, double h, StepWork& work);
using TangentStepFunction = void (*)(PhaseState<Dual>& s, const PendulumParams& p, double t, double h,
                                     StepWork& work);

struct MethodInfo {
    const char* name;      // as the command line takes it: euler, midpoint, rk4, ...
    const char* title;     // for legends: "Semi-implicit Euler", ...
    unsigned colour;       // 0xRRGGBB, the same in every picture
    int order;             // global order of accuracy in h; for dopri5 the order of the solution kept
    bool symplectic;       // keeps phase-space area: its energy error stays in a band
    bool implicit;         // solves an equation every step, by Newton's method
    bool adaptive;         // chooses its own steps (MethodRun drives it); the others take the step h
    int forceEvaluations;  // per step; per trial step for the adaptive method; 0 when it varies
                           // (Newton's iterations), counted as the steps are taken
    StepFunction step;               // one step of h; nullptr for the adaptive method
    TangentStepFunction tangentStep;  // the same step carrying its Jacobian; nullptr likewise
    char labKey;           // shows or hides it in the lab
    int demonstration;     // the demonstration's Integrator for it (its key is labKey), or -1
    Method method{};       // the row's own place, filled in by the table
};

// Colours: the Okabe-Ito palette, which colour-blind readers tell apart, then the muted colours
// that sit furthest from it; the exact motion is drawn in black (white in the lab's room).
constexpr MethodInfo methodRows[] = {
    {"euler", "Semi-implicit Euler", 0xE69F00, 1, true, false, false, 1,  // orange
     &steps::semiImplicitEuler<double>, &steps::semiImplicitEuler<Dual>, 'z', Euler},
    {"midpoint", "Midpoint", 0x56B4E9, 2, false, false, false, 2,  // sky blue
     &steps::midpoint<double>, &steps::midpoint<Dual>, 'x', Midpoint},
    {"rk4", "Runge-Kutta 4", 0x009E73, 4, false, false, false, 4,  // bluish green
     &steps::rungeKutta4<double>, &steps::rungeKutta4<Dual>, 'c', RungeKutta4},
    {"explicit-euler", "Explicit Euler", 0xD55E00, 1, false, false, false, 1,  // vermillion
     &steps::explicitEuler<double>, &steps::explicitEuler<Dual>, 'f', -1},
    {"verlet", "Velocity Verlet", 0xCC79A7, 2, true, false, false, 2,  // reddish purple
     &steps::velocityVerlet<double>, &steps::velocityVerlet<Dual>, 'l', -1},
    {"dopri5", "Dormand-Prince 5(4)", 0x0072B2, 5, false, false, true, 7,  // blue
     nullptr, nullptr, 'a', -1},
    {"implicit-euler", "Implicit Euler", 0xF0E442, 1, false, true, false, 0,  // yellow
     &steps::implicitEuler<double>, &steps::implicitEuler<Dual>, 'j', -1},
    {"implicit-midpoint", "Implicit midpoint", 0x999933, 2, true, true, false, 0,  // olive
     &steps::implicitMidpoint<double>, &steps::implicitMidpoint<Dual>, 'k', -1},
    {"yoshida4", "Yoshida 4", 0xAA4499, 4, true, false, false, 4,  // purple
     &steps::yoshida4<double>, &steps::yoshida4<Dual>, 'u', -1},
};

namespace methodtable {

template <std::size_t N>
constexpr std::array<MethodInfo, N> numbered(const MethodInfo (&rows)[N])
{
    std::array<MethodInfo, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = rows[i];
        table[i].method = Method(static_cast<int>(i));
    }
    return table;
}

inline constexpr auto table = numbered(methodRows);

}  // namespace methodtable

constexpr int methodCount = static_cast<int>(methodtable::table.size());

constexpr const std::array<MethodInfo, methodCount>& allMethods()
{
    return methodtable::table;
}

constexpr const MethodInfo& methodInfo(Method method)
{
    return methodtable::table[static_cast<std::size_t>(method.index())];
}

// The method of that name; at compile time an unknown name does not compile.
constexpr Method methodNamed(std::string_view name)
{
    for (const MethodInfo& m : methodtable::table)
        if (std::string_view(m.name) == name)
            return m.method;
    throw std::invalid_argument("no such method");
}

inline constexpr Method Method::Euler = methodNamed("euler");
inline constexpr Method Method::Midpoint = methodNamed("midpoint");
inline constexpr Method Method::RungeKutta4 = methodNamed("rk4");
inline constexpr Method Method::ExplicitEuler = methodNamed("explicit-euler");
inline constexpr Method Method::Verlet = methodNamed("verlet");
inline constexpr Method Method::DormandPrince = methodNamed("dopri5");

constexpr unsigned exactMotionColour = 0x000000;

// nullptr when no method has that name.
const MethodInfo* findMethod(std::string_view name);
// The row of the demonstration's Integrator; any value it does not know steps as semi-implicit
// Euler, as the demonstration always has.
const MethodInfo& demonstrationMethod(int integrator);
