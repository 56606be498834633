/*
 * Asks a yes/no question over a pair of text streams. askOnTerminal prints the prompt, reads one
 * line and passes it to isYesReply. isYesReply trims the blanks around the reply and lowercases it
 * before comparing.
 */
#include "engine/platform/TerminalQuestion.h"

#include <cctype>

namespace platform {

bool isYesReply(const std::string& reply)
{
    const char* blanks = " \t\r\n";
    const std::string::size_type first = reply.find_first_not_of(blanks);
    // An empty or all-blank reply counts as No.
    if (first == std::string::npos)
        return false;
    const std::string::size_type last = reply.find_last_not_of(blanks);
    // For example, "  Yes\r" trims to "Yes" and lowercases to "yes", which is a Yes.
    std::string word = reply.substr(first, last - first + 1);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "y" || word == "yes";
}

bool askOnTerminal(const char* caption, const char* text, std::istream& in, std::ostream& out)
{
    out << caption << '\n' << text << " [y/n] " << std::flush;
    std::string reply;
    if (!std::getline(in, reply)) {
        // Nobody typed a newline, so end the prompt line ourselves before the program goes on.
        out << '\n' << std::flush;
        return false;
    }
    return isYesReply(reply);
}

}  // namespace platform
