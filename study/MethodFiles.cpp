/*
 * Reads each --method-file in the given order and adds its method to the registry. The first
 * unreadable, invalid or refused file throws UsageError, so the files after it are never read. The
 * warnings of every file before it are collected in order.
 */
#include "study/MethodFiles.h"

#include "pendulum/MethodFile.h"
#include "study/Options.h"

void addMethodFileOption(CLI::App* app, std::vector<std::string>& files)
{
    app->add_option("--method-file", files,
                    "read a method from a TOML file (one method a file; repeat the option for more): --method "
                    "takes its name, and all includes it")
        ->type_name("FILE")
        ->allow_extra_args(false);
}

std::vector<std::string> loadMethodFiles(const std::vector<std::string>& files)
{
    std::vector<std::string> warnings;
    for (const std::string& file : files) {
        const MethodFileResult read = readMethodFile(file);
        if (read.unreadable)
            throw UsageError("--method-file: " + read.error);
        if (!read.ok())
            throw UsageError(read.error);
        // addMethod's refusal carries no position, so the message gets the file and the line of
        // the method's name in front, as in "m.toml:3: " followed by the problem.
        const std::string problem = addMethod(read.definition);
        if (!problem.empty()) {
            std::string message = file;
            message += ":" + std::to_string(read.nameLine) + ": ";
            throw UsageError(message + problem);
        }
        warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
    }
    return warnings;
}
