#pragma once
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// --experiment FILE, on every sub-command: the lab's experiment file (lab/model/Experiment.h) sets
// the model (the start and its side, g, L, friction and the drive's forces as the lab makes them),
// h, Dormand-Prince's tolerance and the methods (its methods shown, where --method takes a list,
// and its methods from files, which join the registry as --method-file's do). An option given on
// the command line beside it wins; a value the sub-command has no option for is left out.

void addExperimentOption(CLI::App* app, std::string& file);

// Reads the file (a bad one is a usage error, UsageError: "file:line: what is wrong") and gives
// each option of `command` that the command line left out and the experiment has a value for that
// value, as if typed. Returns the warnings of its methods ("file:line: warning: ...").
std::vector<std::string> applyExperimentFile(const std::string& file, CLI::App* command);
