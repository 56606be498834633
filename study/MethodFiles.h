#pragma once
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// --method-file FILE, on every sub-command that takes --method: each file's method (MethodFile.h)
// joins the registry before the command line's values are checked, so that --method names it and
// --method all includes it, in every table, plot and CSV.

void addMethodFileOption(CLI::App* app, std::vector<std::string>& files);

// Loads the files in order; a bad one is a usage error (UsageError, "file:line: what is wrong").
// Returns the warnings ("file:line: warning: ...") of the files that loaded.
std::vector<std::string> loadMethodFiles(const std::vector<std::string>& files);
