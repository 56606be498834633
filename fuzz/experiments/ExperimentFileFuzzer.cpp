// Bytes from the fuzzer read as an experiment file: either one message "fuzz.toml:<line>: ..." on
// one line, or an experiment whose every value the lab takes, which written out reads back the
// same (as a file and as a link).
#include "fuzz/FaultMessage.h"
#include "fuzz/experiments/FuzzChecks.h"
#include "lab/model/ExperimentLink.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using fuzzchecks::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ExperimentRead r = parseExperiment(text, "fuzz.toml");
    if (!r.ok()) {
        require(namesFileAndLine(r.error, "fuzz.toml"), "a fault names the file and its line");
        require(r.error.find('\n') == std::string::npos, "on one line");
        return 0;
    }
    fuzzchecks::checkExperiment(r.experiment);
    const ExperimentRead again = parseExperiment(experimentText(r.experiment), "again.toml");
    require(again.ok(), "what is written reads back");
    fuzzchecks::checkSame(again.experiment, r.experiment);
    Experiment linked = r.experiment;
    linked.title = linked.lookAt = linked.question = "";
    const ExperimentRead viaLink = parseExperimentLink(experimentLink(r.experiment));
    // a link of eight long methods may pass its bound; then it says so
    if (viaLink.ok())
        fuzzchecks::checkSame(viaLink.experiment, linked);
    else
        require(viaLink.error == "link: longer than 32 kB", "a link of what was read reads back");
    return 0;
}
