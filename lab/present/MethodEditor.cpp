/*
 * Reads a method's text with the method-file reader under a fixed name and adds the result to the
 * model. Each message the reader gives is split into the line it names and the message without the
 * name. A reading error or a refusal by the model stops the add; warnings are reported only once
 * the method is in, and the text is then kept under the method's name.
 */
#include "lab/present/MethodEditor.h"

#include "lab/model/LabModel.h"
#include "pendulum/MethodFile.h"

#include <cstdlib>

namespace {

// The reader's messages are "file:line: what"; the editor's text is read under this name.
const std::string textName = "your method";

MethodEditor::Problem problemOf(const std::string& message)
{
    MethodEditor::Problem p;
    p.message = message;
    const std::string prefix = textName + ":";
    if (message.compare(0, prefix.size(), prefix) != 0)
        return p;
    const char* digits = message.c_str() + prefix.size();
    char* end = nullptr;
    const long line = std::strtol(digits, &end, 10);
    if (end == digits || end[0] != ':' || end[1] != ' ' || line < 1)
        return p;
    p.line = static_cast<int>(line);
    p.message = end + 2;
    const std::string warning = "warning: ";
    if (p.message.compare(0, warning.size(), warning) == 0)
        p.message.erase(0, warning.size());
    return p;
}

}  // namespace

MethodEditor::Outcome MethodEditor::add(LabModel& model, std::string_view text)
{
    Outcome outcome;
    const MethodFileResult read = parseMethodFile(text, textName);
    if (!read.ok()) {
        outcome.errors.push_back(problemOf(read.error));
        return outcome;
    }
    const std::string problem = model.addMethod(read.definition);
    if (!problem.empty()) {
        // The model's refusal names no line of its own, so it is shown at the line of the method's
        // name.
        outcome.errors.push_back({read.nameLine, problem});
        return outcome;
    }
    for (const std::string& w : read.warnings)
        outcome.warnings.push_back(problemOf(w));
    outcome.ok = true;
    outcome.name = read.definition.name;
    added[outcome.name] = std::string(text);
    return outcome;
}
