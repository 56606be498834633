#pragma once
#include "pendulum/MethodFile.h"
#include "pendulum/TomlInput.h"

#include <string>

// A method given as a table of a larger TOML document (an experiment's [[method]] tables): the
// fields of a method file (MethodFile.h), read by the same reader. Its messages name the
// document's file and the lines the fields stand on in it; a missing field is missing at
// `tableLine`, the table's header.
MethodFileResult readMethodTable(const toml::table& table, const std::string& path, int tableLine);
