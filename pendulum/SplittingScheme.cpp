/*
 * Counts a splitting step's force evaluations, one for each nonzero kick.
 */
#include "pendulum/SplittingScheme.h"

int kicksPerStep(const SplittingScheme& s)
{
    int kicks = 0;
    // The comparison adds 1 or 0, so kicks (0, 1) give 1.
    for (int i = 0; i < s.stages; ++i)
        kicks += s.kick[i] != 0.0;
    return kicks;
}
