#include "study/ExperimentOptions.h"

#include "lab/model/Experiment.h"
#include "output/TrajectoryCsv.h"
#include "study/Options.h"

namespace {

// The option as if typed: `text` its value, unless it was given or the sub-command has none.
void give(CLI::App* command, const char* name, const std::string& text)
{
    CLI::Option* option = command->get_option_no_throw(name);
    if (!option || option->count() > 0)
        return;
    option->add_result(text);
    option->run_callback();
}

bool given(CLI::App* command, const char* name)
{
    const CLI::Option* option = command->get_option_no_throw(name);
    return option && option->count() > 0;
}

}  // namespace

void addExperimentOption(CLI::App* app, std::string& file)
{
    app->add_option("--experiment", file,
                    "take the model, h, the tolerance and the methods from the lab's experiment FILE (TOML; the "
                    "options given beside it win)")
        ->type_name("FILE")
        ->allow_extra_args(false);
}

std::vector<std::string> applyExperimentFile(const std::string& file, CLI::App* command)
{
    const ExperimentRead read = readExperimentFile(file);
    if (read.unreadable)
        throw UsageError("--experiment: " + read.error);
    if (!read.ok())
        throw UsageError(read.error);

    // The lab's own model in the experiment: what it runs is what the study runs (the drive's
    // forces, say, are the lab's for its pendulum).
    LabModel lab;
    const std::string refused = applyExperiment(read.experiment, lab);
    if (!refused.empty())
        throw UsageError(file + ": " + refused);
    const LabSettings& s = lab.settings();
    const PendulumParams& p = lab.params();

    // The start is one thing: an amplitude and its side, or theta0; given in part, it is the
    // command line's.
    if (command->get_option_no_throw("--side") && !given(command, "--amplitude") && !given(command, "--theta0") &&
        !given(command, "--side")) {
        give(command, "--amplitude", shortestDecimal(s.amplitude));
        give(command, "--side", s.side == Side::Left ? "left" : "right");
    }
    give(command, "--length", shortestDecimal(p.length));
    give(command, "--gravity", shortestDecimal(p.gravity));
    give(command, "--damping", shortestDecimal(p.damping));
    give(command, "--drive-amplitude", shortestDecimal(p.driveAmplitude));
    give(command, "--drive-frequency", shortestDecimal(p.driveFrequency));
    give(command, "--h", shortestDecimal(s.stepSize));
    give(command, "--tol", shortestDecimal(s.tolerance));

    // Where --method takes a list: the methods shown. (period measures with one method, or the
    // exact motion, and keeps its own.)
    const CLI::Option* method = command->get_option_no_throw("--method");
    std::string shown;
    for (Method m : lab.shownMethods())
        shown += (shown.empty() ? "" : ",") + std::string(methodInfo(m).name);
    if (method && method->get_type_name().rfind("NAME[,NAME...]", 0) == 0 && !shown.empty())
        give(command, "--method", shown);
    return read.warnings;
}
