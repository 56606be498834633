/*
 * Tests a tableau's coefficients for explicitness and measures how far they are from the
 * symplectic condition.
 */
#include "pendulum/ButcherTableau.h"

#include <algorithm>
#include <cmath>

bool isExplicit(const ButcherTableau& t)
{
    // j starts at i, so a nonzero diagonal entry also makes the method implicit.
    for (int i = 0; i < t.stages; ++i)
        for (int j = i; j < t.stages; ++j)
            if (t.a[i][j] != 0.0)
                return false;
    return true;
}

double symplecticDefect(const ButcherTableau& t)
{
    double largest = 0.0;
    for (int i = 0; i < t.stages; ++i)
        for (int j = 0; j < t.stages; ++j)
            largest = std::max(largest, std::fabs(t.b[i] * t.a[i][j] + t.b[j] * t.a[j][i] - t.b[i] * t.b[j]));
    return largest;
}
