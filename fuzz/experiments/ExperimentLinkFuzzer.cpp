// Bytes from the fuzzer read as a link (the fragment of the page's address): either one line
// "link...: ..." and the defaults, or a setup whose every value the lab takes, which written as a
// link again reads back the same.
#include "fuzz/experiments/FuzzChecks.h"
#include "lab/model/ExperimentLink.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using fuzzchecks::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const ExperimentRead r = parseExperimentLink(link);
    if (!r.ok()) {
        require(r.error.rfind("link", 0) == 0, "a fault says it is the link's");
        require(r.error.find('\n') == std::string::npos, "on one line");
        fuzzchecks::checkSame(r.experiment, defaultExperiment());
        return 0;
    }
    fuzzchecks::checkExperiment(r.experiment);
    const ExperimentRead again = parseExperimentLink(experimentLink(r.experiment));
    require(again.ok(), "what is written reads back");
    fuzzchecks::checkSame(again.experiment, r.experiment);
    return 0;
}
