#pragma once

// Decides how many output steps of h a frame takes so that simulated time keeps pace with the
// clock times the speed. It never takes more than fit in the frame's time budget: when the steps
// owed would cost more, or a frame took too long to draw, the simulation falls behind instead of
// trying to catch up, and reports that it is slowed.
class RealTimePacer {
public:
    // Longest stretch of wall-clock time one frame may account for; a longer frame (the window
    // was moved, the machine stalled) counts as this long and the rest is lost.
    static constexpr double longestFrameSeconds = 0.1;
    // Computing time the steps of one frame may take.
    static constexpr double stepBudgetSeconds = 0.008;

    // Steps to take now, `realSeconds` after the previous frame, at `speed` times real time.
    // `secondsPerStep` is what one output step of every method costs, as last measured (0 when
    // not known yet).
    int stepsFor(double realSeconds, double speed, double h, double secondsPerStep);
    // Forgets owed time and the measurements, e.g. on pause, restart or a new step size.
    void reset();

    // Simulated seconds per real second over the last half second or so (1 at speed 1 when
    // keeping up); 0 before the first measurement. The time owed counts as simulated: a step of h
    // lands whole in one window or the next, and counting steps alone would make the readout swing
    // by h over the window's length.
    double realTimeFactor() const { return factor; }
    // Whether the simulation fell behind the speed asked for in the last measuring window: it
    // had to drop owed time and ran measurably slower than asked.
    bool slowed() const { return slowedNow; }

private:
    double owed = 0.0;          // simulated seconds due but not yet stepped
    double windowReal = 0.0;    // real seconds in the current measuring window
    double windowSimulated = 0.0;
    bool windowSlowed = false;
    double windowAsked = 0.0;   // simulated seconds the speed asked for in the window
    double owedAtWindowStart = 0.0;
    double factor = 0.0;
    bool slowedNow = false;
};
