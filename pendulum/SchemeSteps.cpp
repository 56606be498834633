/*
 * An implicit Runge-Kutta step needs parts that stay the same from step to step, and
 * implicitStages prepares them. It builds M = I + h b A, factorises M once, and solves for U and
 * each column of V. It then accumulates A U and P into zeroed arrays.
 */
#include "pendulum/SchemeSteps.h"

#include <cmath>
#include <utility>

namespace steps {

bool StageMatrix::factorise(int size)
{
    n = size;
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            scale = std::max(scale, std::fabs(entry[i][j]));
    // Elimination is done in place: multipliers replace the entries below the diagonal, and
    // pivot[k] records the row swapped into k so that solve can replay the swaps.
    for (int k = 0; k < n; ++k) {
        int best = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(entry[i][k]) > std::fabs(entry[best][k]))
                best = i;
        pivot[k] = best;
        // A pivot no larger than 1e-14 of the largest entry counts as singular, so an all-zero
        // matrix fails at once.
        if (!(std::fabs(entry[best][k]) > 1e-14 * scale))
            return false;
        if (best != k)
            for (int j = 0; j < n; ++j)
                std::swap(entry[k][j], entry[best][j]);
        for (int i = k + 1; i < n; ++i) {
            entry[i][k] /= entry[k][k];
            for (int j = k + 1; j < n; ++j)
                entry[i][j] -= entry[i][k] * entry[k][j];
        }
    }
    return true;
}

ImplicitStages implicitStages(const ButcherTableau& tableau, double h, double damping)
{
    ImplicitStages system;
    const int n = tableau.stages;
    system.stages = n;
    system.step = h;
    system.damping = damping;
    StageMatrix m;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m.entry[i][j] = (i == j ? 1.0 : 0.0) + h * damping * tableau.a[i][j];
    // When M is singular, solvable stays false, so implicitRungeKutta returns singular.
    if (!m.factorise(n))
        return system;
    system.solvable = true;
    // U = M^-1 1 and the columns of V = h M^-1 A
    for (int i = 0; i < n; ++i)
        system.u[i] = 1.0;
    m.solve(system.u);
    for (int j = 0; j < n; ++j) {
        double column[maxStages];
        for (int i = 0; i < n; ++i)
            column[i] = h * tableau.a[i][j];
        m.solve(column);
        for (int i = 0; i < n; ++i)
            system.v[i][j] = column[i];
    }
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            system.au[i] += tableau.a[i][k] * system.u[k];
            for (int j = 0; j < n; ++j)
                system.pm[i][j] += h * tableau.a[i][k] * system.v[k][j];
        }
    }
    return system;
}

}  // namespace steps
