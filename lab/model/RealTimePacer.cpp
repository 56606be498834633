#include "lab/model/RealTimePacer.h"

#include <algorithm>
#include <cmath>

int RealTimePacer::stepsFor(double realSeconds, double speed, double h, double secondsPerStep)
{
    if (!(realSeconds > 0.0) || !(h > 0.0) || !(speed > 0.0))
        return 0;
    // the clock's time, for the factor; the time owed is capped
    const double elapsed = realSeconds;
    bool behind = false;
    if (realSeconds > longestFrameSeconds) {
        realSeconds = longestFrameSeconds;
        behind = true;
    }
    owed += realSeconds * speed;
    // A hair of tolerance, so that a frame of exactly k steps' time takes k steps.
    long steps = static_cast<long>(std::floor(owed / h + 1e-9));
    long affordable = secondsPerStep > 0.0
        ? std::max(1L, static_cast<long>(stepBudgetSeconds / secondsPerStep))
        : 1000L;
    if (steps > affordable) {
        steps = affordable;
        owed = 0.0;
        behind = true;
    } else {
        owed -= static_cast<double>(steps) * h;
    }

    windowReal += elapsed;
    windowSimulated += static_cast<double>(steps) * h;
    windowAsked += elapsed * speed;
    windowSlowed = windowSlowed || behind;
    if (windowReal >= 0.5) {
        // what the window stepped and what it still owes, less what it owed from before
        const double kept = windowSimulated + owed - owedAtWindowStart;
        factor = kept / windowReal;
        // A single long frame (the first one, a window move) is not worth a warning.
        slowedNow = windowSlowed && kept < 0.9 * windowAsked;
        windowReal = windowSimulated = windowAsked = 0.0;
        windowSlowed = false;
        owedAtWindowStart = owed;
    }
    return static_cast<int>(steps);
}

void RealTimePacer::reset()
{
    owed = 0.0;
    owedAtWindowStart = 0.0;
    windowReal = windowSimulated = windowAsked = 0.0;
    windowSlowed = false;
    factor = 0.0;
    slowedNow = false;
}
