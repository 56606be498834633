#pragma once
#include <cctype>
#include <string>

// Whether a reader's fault reads "<file>:<line>: what is wrong", as every reader of files from
// anyone words it.
inline bool namesFileAndLine(const std::string& error, const std::string& file)
{
    const std::string prefix = file + ":";
    if (error.rfind(prefix, 0) != 0)
        return false;
    std::size_t at = prefix.size();
    while (at < error.size() && std::isdigit(static_cast<unsigned char>(error[at])))
        ++at;
    return at > prefix.size() && error.compare(at, 2, ": ") == 0;
}
