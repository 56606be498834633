#pragma once
#include "pendulum/Dual.h"
#include "pendulum/LinePattern.h"
#include "pendulum/MethodDefinition.h"
#include "pendulum/MethodScheme.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/StepFunctions.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The method registry: every integration method the programs offer is one row of it, in the order
// they are listed everywhere (the study tool's tables, the lab's legend, keys and record). The
// built-in methods are the table below, fixed when the program is built; the methods read from
// files (MethodFile.h) follow them in the order they were loaded. Everything else (keys, help
// lines, legends, the study's --method, the test tables) is derived from it, so a new built-in
// fixed-step method is its row, its step function and its scheme.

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
    LinePattern pattern;   // its line's dashes and marks, the same in every picture
    int order;             // global order of accuracy in h; for dopri5 the order of the solution kept
    bool symplectic;       // keeps phase-space area: its energy error stays in a band
    bool implicit;         // solves an equation every step, by Newton's method
    bool adaptive;         // chooses its own steps (MethodRun drives it); the others take the step h
    int forceEvaluations;  // per step; per trial step for the adaptive method; 0 when it varies
                           // (Newton's iterations), counted as the steps are taken
    StepFunction step;               // one step of h; nullptr for the adaptive method and the
                                     // methods from files (stepped through their scheme)
    TangentStepFunction tangentStep;  // the same step carrying its Jacobian; nullptr likewise
    char labKey;           // shows or hides it in the lab; 0 for the methods from files
    int demonstration;     // the demonstration's Integrator for it (its key is labKey), or -1
    const MethodScheme* scheme;  // its tableau or splitting coefficients, owned by the registry
    Method method{};       // the row's own place, filled in by the registry
};

// Looks: colours as far apart as nine can be on a white page under each dichromacy (at least 16 in
// CIEDE2000 in every one of them, 20 to normal colour vision; see MethodLooks.h), and a line
// pattern of each method's own, whose dashes differ wherever two colours come closer than 20 in any
// vision. None is faint on white; the exact motion is drawn in black (white in the lab's room),
// solid.
constexpr MethodInfo methodRows[] = {
    {"euler", "Semi-implicit Euler", 0xDAA500, {Dash::solid, Mark::none}, 1, true, false, false, 1,  // gold
     &steps::semiImplicitEuler<double>, &steps::semiImplicitEuler<Dual>, 'z', Euler, &steps::semiImplicitEulerScheme},
    {"midpoint", "Midpoint", 0x14A0FF, {Dash::dashed, Mark::none}, 2, false, false, false, 2,  // sky blue
     &steps::midpoint<double>, &steps::midpoint<Dual>, 'x', Midpoint, &steps::midpointScheme},
    {"rk4", "Runge-Kutta 4", 0x007C00, {Dash::dashDot, Mark::none}, 4, false, false, false, 4,  // green
     &steps::rungeKutta4<double>, &steps::rungeKutta4<Dual>, 'c', RungeKutta4, &steps::rungeKutta4Scheme},
    {"explicit-euler", "Explicit Euler", 0xDD5A5F, {Dash::dotted, Mark::none}, 1, false, false, false, 1,  // coral
     &steps::explicitEuler<double>, &steps::explicitEuler<Dual>, 'f', -1, &steps::explicitEulerScheme},
    {"verlet", "Velocity Verlet", 0x8D669F, {Dash::solid, Mark::circle}, 2, true, false, false, 2,  // lavender
     &steps::velocityVerlet<double>, &steps::velocityVerlet<Dual>, 'l', -1, &steps::velocityVerletScheme},
    {"dopri5", "Dormand-Prince 5(4)", 0x0000CC, {Dash::dashDot, Mark::square}, 5, false, false, true, 7,  // navy
     nullptr, nullptr, 'a', -1, &steps::dormandPrinceScheme},
    {"implicit-euler", "Implicit Euler", 0x0C3E0C, {Dash::solid, Mark::triangle}, 1, false, true, false, 0,  // dark green
     &steps::implicitEuler<double>, &steps::implicitEuler<Dual>, 'j', -1, &steps::implicitEulerScheme},
    {"implicit-midpoint", "Implicit midpoint", 0x550555, {Dash::dotted, Mark::triangle}, 2, true, true, false, 0,  // plum
     &steps::implicitMidpoint<double>, &steps::implicitMidpoint<Dual>, 'k', -1, &steps::implicitMidpointScheme},
    {"yoshida4", "Yoshida 4", 0x993355, {Dash::dashed, Mark::diamond}, 4, true, false, false, 4,  // raspberry
     &steps::yoshida4<double>, &steps::yoshida4<Dual>, 'u', -1, &steps::yoshida4Scheme},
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

constexpr int builtinMethodCount = static_cast<int>(methodtable::table.size());
// The most methods from files one process holds; a file of a name already loaded replaces its row.
constexpr int maxLoadedMethods = 16;

// Built-ins and methods from files.
int methodCount();
// Built-ins first, then the methods from files in the order they were loaded. Rows are never
// moved: a reference to one stays valid, and a method loaded again under the same name replaces
// its row in place, keeping its index.
const std::vector<MethodInfo>& allMethods();
const MethodInfo& methodInfo(Method method);

// A built-in's name (or one of the words --method takes besides the names): a method from a file
// may not take it.
constexpr bool reservedMethodName(std::string_view name)
{
    for (const MethodInfo& m : methodtable::table)
        if (std::string_view(m.name) == name)
            return true;
    return name == "all" || name == "exact";
}

// The built-in method of that name; at compile time an unknown name does not compile.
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

// Adds a method read from a file, or replaces the one of the same name loaded before (keeping its
// index); its order, symplecticity and cost come from its scheme. Returns "" and sets `added`, or
// says why it cannot be added: a built-in's name, or more than maxLoadedMethods from files.
std::string addMethod(const MethodDefinition& definition, Method* added = nullptr);
// Counts the methods added or replaced so far: what is made from the registry (a table of keys,
// say) is made again when it changes.
long methodRegistryRevision();
// The row of the demonstration's Integrator; any value it does not know steps as semi-implicit
// Euler, as the demonstration always has.
const MethodInfo& demonstrationMethod(int integrator);
