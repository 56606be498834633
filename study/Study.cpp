/*
 * Builds the pendulum-study command line from studySubCommands(), parses it and runs the one
 * sub-command named. After parsing, the method files are loaded and the experiment file applied
 * before the sub-command's check turns its words into an action, which is then run. Help and
 * version come back as CLI11's Success and are printed to io.out with CLI11's status; parse and
 * usage errors give status 2 with a message naming the sub-command.
 */
#include "study/Study.h"

#include "study/ExperimentOptions.h"
#include "study/MethodFiles.h"
#include "study/Options.h"
#include "study/StudyCommands.h"

#include <sstream>
#include <string>
#include <vector>

#ifndef STUDY_VERSION
// The version string used when the build defines none.
#define STUDY_VERSION "unknown"
#endif

namespace {

constexpr const char* program = "pendulum-study";

void usageError(const std::string& command, const char* what, const CommandOutput& io)
{
    // Before a sub-command is known the prefix is the program alone, e.g. "pendulum-study"; after,
    // e.g. "pendulum-study run".
    const std::string prefix = command.empty() ? program : std::string(program) + " " + command;
    std::fprintf(io.err, "%s: %s\n", prefix.c_str(), what);
    std::fprintf(io.err, "Run '%s --help' for the options.\n", prefix.c_str());
}

}  // namespace

int runStudy(int argc, const char* const* argv, const CommandOutput& io)
{
    CLI::App app("Measures the pendulum's integrators: their energy drift, order of convergence, "
                 "period, phase-space area and work against precision, as tables, CSV and SVG plots.",
                 program);
    app.set_version_flag("--version", std::string(program) + " " + STUDY_VERSION);
    // CLI11 then requires exactly one sub-command, so the loop below finds at most one parsed.
    app.require_subcommand(1);
    app.footer("Start angles are amplitudes in degrees from the hanging position (--amplitude 45, the "
               "default), or with --theta0 from the upward vertical (--theta0 135, the same start). "
               "Lengths in m, gravity in m/s^2, energies in J from the lowest point of the swing.");

    std::vector<SubCommand> commands;
    std::string names;
    std::vector<std::string> methodFiles;
    std::string experimentFile;
    for (DefineSubCommand define : studySubCommands()) {
        commands.push_back(define(app));
        names += (names.empty() ? "" : ", ") + commands.back().app->get_name();
        // The method-file option is added only where a --method option exists; the experiment
        // option goes on every sub-command. Both bind to the same variables, which is sound
        // because only one sub-command is parsed.
        if (commands.back().app->get_option_no_throw("--method"))
            addMethodFileOption(commands.back().app, methodFiles);
        addExperimentOption(commands.back().app, experimentFile);
    }

    std::string current;
    try {
        // A first word that is neither an option nor a sub-command gets a plainer message than
        // CLI11's "A subcommand is required".
        const std::string first = argc > 1 ? argv[1] : "";
        // An empty first word or one starting with '-' (help, version, a stray option) is left for
        // CLI11 to judge.
        bool known = first.empty() || first[0] == '-';
        for (const SubCommand& c : commands)
            known = known || first == c.app->get_name();
        if (!known)
            throw UsageError("unknown sub-command \"" + first + "\" (one of " + names + ")");
        app.parse(argc, argv);
        for (const SubCommand& c : commands)
            if (c.app->parsed()) {
                current = c.app->get_name();
                // before the checks, so that --method knows the files' methods; the experiment's
                // values then stand where the command line gave none
                std::vector<std::string> warnings = loadMethodFiles(methodFiles);
                if (!experimentFile.empty()) {
                    const std::vector<std::string> more = applyExperimentFile(experimentFile, c.app);
                    warnings.insert(warnings.end(), more.begin(), more.end());
                }
                for (const std::string& warning : warnings)
                    std::fprintf(io.err, "%s %s: %s\n", program, current.c_str(), warning.c_str());
                // The check may throw UsageError; current is already set, so the message names
                // this sub-command.
                const CommandAction action = c.check();
                return action(io);
            }
        return 0;
    } catch (const CLI::Success& e) {
        // help or version
        std::ostringstream text;
        // app.exit writes the help or version text into the stream and gives the status, which
        // CLI11 reports as 0 for Success; all of it goes to io.out.
        const int status = app.exit(e, text, text);
        std::fputs(text.str().c_str(), io.out);
        return status;
    } catch (const CLI::ParseError& e) {
        // parse threw before current was set; a sub-command CLI11 already marked parsed still
        // names the prefix.
        for (const SubCommand& c : commands)
            if (c.app->parsed())
                current = c.app->get_name();
        usageError(current, e.what(), io);
        return 2;
    } catch (const UsageError& e) {
        usageError(current, e.what(), io);
        return 2;
    }
}
