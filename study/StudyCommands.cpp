/*
 * Collects the definer of every pendulum-study sub-command into one list, which callers walk to
 * register the sub-commands.
 */
#include "study/StudyCommands.h"

#include "study/AnalyseCommand.h"
#include "study/AreaCommand.h"
#include "study/ConvergenceCommand.h"
#include "study/DriftCommand.h"
#include "study/PeriodCommand.h"
#include "study/RunCommand.h"
#include "study/WorkCommand.h"

const std::vector<DefineSubCommand>& studySubCommands()
{
    // A function-local static: it is built on the first call, and every later caller gets the same
    // vector by reference.
    static const std::vector<DefineSubCommand> list = {
        defineRunCommand,  defineDriftCommand, defineConvergenceCommand,
        definePeriodCommand, defineAreaCommand, defineWorkCommand, defineAnalyseCommand,
    };
    return list;
}
