#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace platform {

// True for "y" or "yes" in any case, ignoring surrounding blanks; every other reply is a No.
bool isYesReply(const std::string& reply);

// Writes the caption, the text and a "[y/n]" prompt to `out`, then reads one line from `in`.
// End of input counts as No.
bool askOnTerminal(const char* caption, const char* text, std::istream& in, std::ostream& out);

}  // namespace platform
