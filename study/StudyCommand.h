#pragma once
#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Chart;

// What every sub-command of pendulum-study is made of. A sub-command lives in a file pair of its
// own (RunCommand.h/.cpp, ...): its options, their checks, its run and its output; the list in
// StudyCommands.cpp names every one.

// Where a sub-command's results go (tables, a CSV on "-") and where its messages go: the
// program's standard output and error, or files of a test's own.
struct CommandOutput {
    std::FILE* out;
    std::FILE* err;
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

// The end every plotting sub-command shares: the charts as one SVG document written to `path`
// (nothing when it is empty). On failure one line "pendulum-study <command>: ..." on io.err and
// status 1; else 0.
int writePlot(const std::string& path, const std::vector<Chart>& charts, const char* command,
              const CommandOutput& io);
