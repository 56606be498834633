#pragma once
#include "lab/model/Commands.h"

#include <string>
#include <vector>

// The lab's keys as a Markdown table, a row per command of the command table: what the README
// shows and `pendulum-lab --keys` prints.
std::string keyTableMarkdown(const std::vector<Command>& table);
