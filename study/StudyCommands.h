#pragma once
#include "study/StudyCommand.h"

#include <vector>

// Every sub-command of pendulum-study, in the order its help lists them. A new sub-command is
// its own file pair and one line here.
const std::vector<DefineSubCommand>& studySubCommands();
