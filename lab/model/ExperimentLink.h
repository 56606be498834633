#pragma once
#include "lab/model/Experiment.h"

#include <cstddef>
#include <string>
#include <string_view>

// An experiment as the fragment of the page's address (what follows '#'), readable where it can
// be: `name=value` pairs joined by '&', every setting by its table name in the table's order, the
// methods shown as a list of names, and each method from a file as `method=` and its method file
// (MethodFile.h) in base64url:
//
//     methods=euler,midpoint,rk4&truth=on&h=0.02&speed=1&amplitude=45&side=right&...&chart=energy
//
// A setting left out takes its default. Reading one is reading a file from a stranger: at most
// 32 kB and 64 pairs, each method within a method file's bounds, a name the settings table does
// not know or a value its row does not take refused; every fault is one line "link: what is
// wrong", and the lab then starts from its defaults. Nothing in a link is ever run.

constexpr std::size_t maxLinkBytes = 32 * 1024;
constexpr std::size_t maxLinkPairs = 64;

// The experiment's settings, methods shown and methods from files (its title and texts stay in
// the file: a lesson's page has them from its lesson).
std::string experimentLink(const Experiment& experiment);

// The fragment, with or without its '#', as the address has it (percent-escapes allowed).
ExperimentRead parseExperimentLink(std::string_view fragment);
