/*
 * Counts work off against a total and, only when err is a terminal, redraws one status line on it
 * once the run has passed progressDelay, at most once per progressInterval. advance() adds work
 * and only now and then calls show(), which reads the clock, builds the text with progressText and
 * pads it over the last line. finish(), also run by the destructor, blanks the line so later
 * output starts clean.
 */
#include "study/Progress.h"

#include "study/TextTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// advance() reads the clock on every 256th call only, or on any call whose work exceeds 1.
constexpr unsigned callsPerLook = 256;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool progressDue(bool terminal, double elapsed)
{
    return terminal && elapsed > progressDelay;
}

std::string progressText(const std::string& command, double fraction, double elapsed)
{
    const double f = std::clamp(fraction, 0.0, 1.0);
    // The percentage is floored, so 0.375 shows as 37 % rather than 38 %.
    std::string text = format("pendulum-study %s: %.0f %% after %.0f s", command.c_str(), std::floor(100.0 * f), elapsed);
    // Remaining time assumes a steady rate: at 12 s and f = 0.375, 12 * 0.625 / 0.375 = 20 s left;
    // it is left out at f = 0, where it would divide by zero.
    if (f > 0.0)
        text += format(", about %.0f s left", elapsed * (1.0 - f) / f);
    return text;
}

Progress::Progress(const CommandOutput& io, std::string command, double total)
    : err(io.err), terminal(io.errIsTerminal), clock(io.clock ? io.clock : ProgressClock(steadySeconds)),
      command(std::move(command)), total(total), started(terminal ? clock() : 0.0)
{
}

Progress::~Progress()
{
    finish();
}

void Progress::advance(double work)
{
    done += work;
    // a large piece of work at once is worth a look at the clock by itself
    if (!terminal || (++calls % callsPerLook != 0 && work <= 1.0))
        return;
    show();
}

void Progress::show()
{
    const double now = clock();
    const double elapsed = now - started;
    // lastShown stays negative until the first line, so that line waits only for progressDelay.
    if (!progressDue(terminal, elapsed) || (lastShown >= 0.0 && now - lastShown < progressInterval))
        return;
    lastShown = now;
    std::string text = progressText(command, total > 0.0 ? done / total : 0.0, elapsed);
    const size_t width = text.size();
    // After the carriage return a shorter line would leave the tail of a longer one on screen.
    if (width < shownWidth)
        text.append(shownWidth - width, ' ');  // over what is left of a longer line
    std::fprintf(err, "\r%s", text.c_str());
    std::fflush(err);
    shownWidth = std::max(shownWidth, width);
}

void Progress::finish()
{
    if (shownWidth == 0)
        return;
    // Spaces over the whole width, then a carriage return, leave the cursor at the start of an
    // empty line; shownWidth 0 makes a later call, such as the destructor's after an explicit
    // finish(), do nothing.
    std::fprintf(err, "\r%s\r", std::string(shownWidth, ' ').c_str());
    std::fflush(err);
    shownWidth = 0;
}
