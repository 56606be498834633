#pragma once
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

// Files the lab writes into the working directory: named by the moment ("pendulum-lab-20261212-
// 191502.csv"), and written by the programs' one file writer (output/OutputFile.h): whole or not
// at all.
namespace fileexport {

struct Result {
    bool ok = false;
    std::string path;   // absolute when the working directory is known
    std::string error;  // what went wrong, for the user
};

// "pendulum-lab-YYYYMMDD-HHMMSS" in local time.
std::string stem(std::time_t when);
// dir/stem.ext, or dir/stem-2.ext, -3, ... when that exists already.
std::string freshPath(const std::string& dir, const std::string& stem, const std::string& ext);
// The working directory, or "." when it cannot be told (it was removed, for instance).
std::string workingDirectory();

// Calls `write` on the file opened for `path`, then commits it. `write` returns false (and may set
// the error text) to give up; nothing is left behind then.
Result writeWhole(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write);

}  // namespace fileexport
