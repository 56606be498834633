/*
 * Turns a method's scheme into what can be said of it without g or L. The scheme's kind picks the
 * splitting or the Runge-Kutta branch, and each branch fills only the fields it can know. The
 * order and whether the method is consistent are copied out after either branch.
 */
#include "pendulum/MethodAnalysis.h"

#include "pendulum/SplittingAnalysis.h"

#include <cmath>

MethodAnalysis analyseMethod(const MethodScheme& scheme)
{
    MethodAnalysis a;
    a.kind = scheme.kind;
    a.adaptive = scheme.adaptive;
    if (scheme.kind == SchemeKind::Splitting) {
        const SplittingScheme& s = scheme.splitting;
        a.stages = s.stages;
        a.forceEvaluations = kicksPerStep(s);
        a.orders = splittingOrder(s);
        // exact flows of Hamiltonian parts compose to a symplectic map
        a.symplectic = true;
        a.symmetric = isSymmetric(s);
        a.stableImaginary = splittingStabilityInterval(s);
    } else {
        const ButcherTableau& t = scheme.tableau;
        a.stages = t.stages;
        a.implicit = !isExplicit(t);
        a.forceEvaluations = t.stages;
        a.orders = rungeKuttaOrder(t);
        a.symplecticDefect = symplecticDefect(t);
        // the same allowance for typed coefficients as the order conditions'
        a.symplectic = a.symplecticDefect <= 1e-12;
        // The error norm is asked for only when the order lies in 1 to maxCheckedOrder; otherwise
        // it stays 0.
        if (a.orders.order >= 1 && a.orders.order <= maxCheckedOrder)
            a.principalErrorNorm = principalErrorNorm(t, a.orders.order);
        a.stability = stabilityFunction(t);
        a.intervals = stabilityIntervals(a.stability);
        a.stableImaginary = a.intervals.imaginary;
    }
    a.order = a.orders.order;
    a.consistent = a.order >= 1;
    return a;
}
