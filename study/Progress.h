#pragma once
#include "study/StudyCommand.h"

#include <string>

// How far a long run has got, on standard error: one line such as
//
//     pendulum-study drift: 37 % after 12 s, about 20 s left
//
// written over itself with a carriage return and wiped when the run ends. Only where someone
// watches (standard error is a terminal) and only once the run has taken longer than
// progressDelay: a pipe, a file or a quick run gets nothing. The decision and the text are
// functions of their own; the terminal and the clock come from CommandOutput, so that a test can
// play both.
constexpr double progressDelay = 2.0;        // s before the first line
constexpr double progressInterval = 0.25;    // s between redrawn lines

bool progressDue(bool terminal, double elapsed);
// The line's text, without the carriage return; fraction from 0 to 1, elapsed in s.
std::string progressText(const std::string& command, double fraction, double elapsed);

class Progress {
public:
    // `total` units of work, which advance() counts off.
    Progress(const CommandOutput& io, std::string command, double total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Cheap enough for every step: the clock is read once every few hundred calls.
    void advance(double work = 1.0);
    // Wipes the line, if one was shown.
    void finish();

private:
    void show();

    std::FILE* err;
    bool terminal;
    ProgressClock clock;
    std::string command;
    double total;
    double done = 0.0;
    double started;
    double lastShown = -1.0;
    size_t shownWidth = 0;  // characters of the line on screen, 0 when none
    unsigned calls = 0;
};
