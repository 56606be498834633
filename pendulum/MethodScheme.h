#pragma once
#include "pendulum/ButcherTableau.h"
#include "pendulum/SplittingScheme.h"

// What a fixed-step method is, as data: a Butcher tableau or a splitting method's coefficients.
// Every method of the registry has one: the built-ins beside their step functions
// (StepFunctions.h), so that they are analysed as the methods from files are, and the methods from
// files are stepped through it (SchemeSteps.h).

enum class SchemeKind { RungeKutta, Splitting };

struct MethodScheme {
    SchemeKind kind = SchemeKind::RungeKutta;
    ButcherTableau tableau;     // kind RungeKutta
    SplittingScheme splitting;  // kind Splitting
    // Dormand-Prince: the tableau of the solution it keeps; it chooses its own steps.
    bool adaptive = false;
    // The implicit midpoint rule takes friction's exact flow around its step, as the splitting
    // methods do; a Runge-Kutta method from a file takes friction at every stage.
    bool frictionSplit = false;
};

constexpr MethodScheme rungeKuttaScheme(const ButcherTableau& t, bool frictionSplit = false)
{
    MethodScheme s{};
    s.kind = SchemeKind::RungeKutta;
    s.tableau = t;
    s.frictionSplit = frictionSplit;
    return s;
}

constexpr MethodScheme splittingScheme(const SplittingScheme& coefficients)
{
    MethodScheme s{};
    s.kind = SchemeKind::Splitting;
    s.splitting = coefficients;
    return s;
}
