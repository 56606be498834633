#pragma once
#include "pendulum/MethodDefinition.h"
#include "pendulum/Methods.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A method file: TOML, one method a file, at most 64 kB.
//
//     name   = "ralston3"                 as --method takes it: lowercase letters, digits and
//                                         hyphens, up to 32; not a built-in's name
//     title  = "Ralston's third order"    legends and tables, up to 64 bytes
//     colour = "#117733"                  optional, "#rrggbb"
//     kind   = "runge-kutta"              or "splitting"
//
//     # kind = "runge-kutta": A (s rows of s values), b (s values), c (optional: the row sums of A)
//     A = [[0, 0, 0], ["1/2", 0, 0], [0, "3/4", 0]]
//     b = ["2/9", "1/3", "4/9"]
//
//     # kind = "splitting": kick and drift, s values each
//     kick  = [0, 1]
//     drift = [1, 0]
//
// A value is a TOML number or a string of arithmetic (Expression.h): "1/6", "1/4 - sqrt(3)/6".
// At most maxStages stages. Every fault is one message "file:line: what is wrong"; a method that
// is not consistent (the weights, kicks or drifts not summing to 1) is read with a warning, so that
// a student can watch it fail. Nothing in the file is ever run.

constexpr std::size_t maxMethodFileBytes = 64 * 1024;

struct MethodFileResult {
    MethodDefinition definition;
    std::string error;                  // "file:line: ...", empty when the file was read
    std::vector<std::string> warnings;  // "file:line: warning: ..."
    int nameLine = 1;                   // where the name stands, for what the registry says of it
    bool unreadable = false;            // the file could not be opened or read: error has no line
    bool ok() const { return error.empty(); }
};

// The method in `text`, read as the file `path` (which names it in the messages).
MethodFileResult parseMethodFile(std::string_view text, const std::string& path);
// The method in the file at `path`.
MethodFileResult readMethodFile(const std::string& path);

// The definition a row of the registry holds: for a method from a file, what its file said, with
// the colour it was given or was given by the registry.
MethodDefinition methodDefinition(const MethodInfo& info);
// The method as the lines of a method file (name, title, colour, kind and every coefficient, c
// included). Each coefficient is the shortest decimal that reads back as the same double (17
// significant digits at most), so reading the lines gives the same method bit for bit; what was
// typed ("1/6") is not kept.
std::string methodFileText(const MethodDefinition& definition);

// Reads the file and adds its method to the registry (Methods.h). "" when it joined, else the
// message; warnings are added to `warnings` either way.
std::string loadMethodFile(const std::string& path, std::vector<std::string>& warnings, Method* added = nullptr);
