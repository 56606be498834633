#include "lab/present/KeyTable.h"

namespace {

// Markdown's table cells take no bare '|'; the key names "[ ]" and "{ }" read as they are.
std::string cell(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string keyTableMarkdown(const std::vector<Command>& table)
{
    std::string out = "| Key or gesture | What it does |\n| --- | --- |\n";
    for (const Command& c : table)
        out += "| " + cell(c.keyName) + " | " + cell(c.help) + " |\n";
    return out;
}
