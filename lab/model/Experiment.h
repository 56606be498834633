#pragma once
#include "lab/model/LabModel.h"
#include "pendulum/MethodDefinition.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An experiment: the lab's whole setup as one small TOML document, to hand to a class, to open
// with pendulum-lab --experiment, to give pendulum-study, and (ExperimentLink.h) to carry in the
// page's address.
//
//     title    = "Forward Euler gains energy"  optional, one line of up to 200 bytes
//     look-at  = "..."                         optional: what to look at, up to 2000 bytes
//     question = "..."                         optional: a question for the class, up to 2000 bytes
//     methods  = ["euler", "explicit-euler"]   the methods shown, by name: built-ins, methods from
//                                              files already loaded, or the [[method]] tables below
//     h = 0.02                                 every other row of the settings table (Settings.h)
//     chart = "angle"                          by its name: a number, true or false for a toggle, a
//     drive = false                            choice's name (or its value); one left out takes its
//                                              default, a name the table does not know is a fault
//     [[method]]                               a method from a file, with a method file's fields
//     name = "ralston3"                        (MethodFile.h); at most eight
//     ...
//
// A file is at most 128 kB, and every fault is one message "file:line: what is wrong". Nothing in
// it is ever run: its values are checked against the settings table, its methods are tableaux.

constexpr std::size_t maxExperimentBytes = 128 * 1024;
constexpr std::size_t maxExperimentTitleBytes = 200;
constexpr std::size_t maxExperimentTextBytes = 2000;

struct Experiment {
    std::string title;     // "" for none
    std::string lookAt;    // what to look at; "" for none
    std::string question;  // for the class; "" for none
    // Every row of the settings table but the method set, in the table's order, each with a value
    // the row takes.
    std::vector<LabModel::Change> settings;
    std::vector<std::string> shown;         // the methods shown, by name, in the registry's order
    std::vector<MethodDefinition> methods;  // methods from files, in the order they join
};

// What the lab starts in.
Experiment defaultExperiment();
// The lab's setup as it is: every setting, the methods shown, and every method from a file it
// holds (shown or not).
Experiment experimentOf(const LabModel& model);

struct ExperimentRead {
    Experiment experiment;
    std::string error;                  // "file:line: what is wrong"; empty when it was read
    std::vector<std::string> warnings;  // from its methods: "file:line: warning: ..."
    bool unreadable = false;            // the file could not be opened or read: error has no line
    bool ok() const { return error.empty(); }
};

// The experiment in `text`, read as the file `path` (which names it in the messages).
ExperimentRead parseExperiment(std::string_view text, const std::string& path);
ExperimentRead readExperimentFile(const std::string& path);

// As a document that reads back as the same experiment, each setting with its label and unit as
// a comment.
std::string experimentText(const Experiment& experiment);

// Puts the lab in the experiment: its methods join (LabModel::addMethod), then every setting in
// one batch (LabModel::apply, one restart), then the methods shown. "" when it did, else why a
// method could not join (the lab holds at most eight from files).
std::string applyExperiment(const Experiment& experiment, LabModel& model);
