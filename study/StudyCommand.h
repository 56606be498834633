#pragma once
#include "output/OutputFile.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Chart;

// What every sub-command of pendulum-study is made of. A sub-command lives in a file pair of its
// own (RunCommand.h/.cpp, ...): its options, their checks, its run and its output; the list in
// StudyCommands.cpp names every one.

// Seconds on a clock that only goes forward (where they start from does not matter).
using ProgressClock = std::function<double()>;

// Where a sub-command's results go (tables, a CSV on "-") and where its messages go: the
// program's standard output and error, or files of a test's own. Whether err is a terminal (where
// a long run shows its progress, Progress.h) and the clock it is timed by are the program's to
// say; a test may play either.
struct CommandOutput {
    std::FILE* out;
    std::FILE* err;
    bool errIsTerminal = false;
    ProgressClock clock = {};  // empty: the system's steady clock
};

// A checked sub-command, ready to run; returns the exit status. A sub-command that finds its results
// stream can no longer be written (resultsLost) stops there and returns 1; the stream's owner says
// why, once (main: "cannot write to standard output: Broken pipe").
using CommandAction = std::function<int(const CommandOutput&)>;

// A sub-command on the command line: its CLI11 sub-command with its options (bound to words as
// typed), and the check that turns those words into its action once the line is parsed (throwing
// UsageError, see Options.h, for a value that will not do).
struct SubCommand {
    CLI::App* app;
    std::function<CommandAction()> check;
};
using DefineSubCommand = SubCommand (*)(CLI::App& parent);

// True once `out` has failed a write (a reader gone, a full device), so that a long computation
// stops instead of filling a stream nobody reads. With `flush`, what was printed so far is sent
// first: a table is known to have gone before the next long computation starts.
bool resultsLost(std::FILE* out, bool flush);

// The plot a sub-command draws with --svg: its file is opened before the computation starts, so
// that a path that cannot be written is refused at once rather than after minutes of work, and
// the charts are written into it whole, as one SVG document through OutputFile, at the end. Each
// failure is one line "pendulum-study <command>: ..." on io.err and status 1. No path, no plot.
class PlotFile {
public:
    PlotFile(std::string path, const char* command);

    // True when there is nothing to open or it opened; else false, its line said.
    bool open(const CommandOutput& io);
    // 0, or 1 after its line.
    int write(const std::vector<Chart>& charts, const CommandOutput& io);

private:
    std::string path;
    const char* command;
    std::unique_ptr<OutputFile> file;
};

// Both at once, for a plot with nothing to compute first.
int writePlot(const std::string& path, const std::vector<Chart>& charts, const char* command,
              const CommandOutput& io);
