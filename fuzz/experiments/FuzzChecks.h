/*
 * Checks that both experiment fuzzers apply to what they read. require aborts with a message on
 * the first broken condition, so the fuzzer keeps the input. checkExperiment holds one experiment
 * to the lab's tables and bounds. checkSame compares an experiment read back after writing with
 * the one written, field by field and in order.
 */
#pragma once
// What both experiment fuzzers require of what they read.
#include "lab/model/Experiment.h"
#include "pendulum/MethodFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzchecks {

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "experiment fuzzer: %s\n", what);
        std::abort();
    }
}

// Every value one its row takes; the methods shown known; at most eight methods of its own.
inline void checkExperiment(const Experiment& e)
{
    // There is one entry per row of settingsTable except one: the method set row.
    require(e.settings.size() + 1 == settingsTable().size(), "every setting but the method set");
    for (const LabModel::Change& c : e.settings)
        require(accepts(setting(c.id), c.value) && canonical(setting(c.id), c.value) == c.value,
                "every value one the lab holds");
    require(e.methods.size() <= static_cast<std::size_t>(LabModel::maxMethodsFromFiles), "at most eight methods");
    for (const std::string& name : e.shown) {
        // A shown name is known when findMethod finds it, or when one of the experiment's own
        // methods has it.
        bool known = findMethod(name) != nullptr;
        for (const MethodDefinition& d : e.methods)
            known = known || d.name == name;
        require(known, "every method shown known");
    }
    require(e.title.size() <= maxExperimentTitleBytes && e.lookAt.size() <= maxExperimentTextBytes &&
                e.question.size() <= maxExperimentTextBytes,
            "texts within their bounds");
}

// Read back from what was written: the same experiment.
inline void checkSame(const Experiment& a, const Experiment& b)
{
    require(a.title == b.title && a.lookAt == b.lookAt && a.question == b.question, "the same texts");
    require(a.settings.size() == b.settings.size(), "the same settings");
    for (std::size_t i = 0; i < a.settings.size(); ++i)
        require(a.settings[i].id == b.settings[i].id && a.settings[i].value == b.settings[i].value,
                "the same values");
    require(a.shown == b.shown, "the same methods shown");
    require(a.methods.size() == b.methods.size(), "the same methods");
    for (std::size_t i = 0; i < a.methods.size(); ++i)
        require(methodFileText(a.methods[i]) == methodFileText(b.methods[i]), "the same coefficients");
}

}  // namespace fuzzchecks
