#pragma once
// The only way into toml++: header-only and without exceptions, so that the browser build reads
// the same files with the same code, and with its assertions made no-ops in every file that
// includes it (an inline function of the library compiled two ways in two files would be two
// definitions of one function).
//
// toml++ 3.3 asserts things of its input that malformed input breaks (a table header "[ = 1"), and
// where NDEBUG is defined a clang build turns each of those assertions into an assumption the
// optimiser may build on: undefined behaviour. Its checks are made no-ops here instead, whatever
// the build, and the parser goes on to report the fault as it reports any other.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// TOML from anyone (method files, experiments): its size bounded, the characters the parser is
// given made safe for it, every fault one message "file:line: what is wrong".
namespace tomlinput {

struct Document {
    std::optional<toml::table> root;  // the document, when it was read
    std::string error;                // else "file:line: ..."
};

// `text` read as the TOML file `path` (which names it in the messages), refused whole when it is
// larger than `maxBytes` ("the file is larger than <sizeText>").
Document parse(std::string_view text, const std::string& path, std::size_t maxBytes, const char* sizeText);

// The file at `path` as text, at most `maxBytes` and one more (which tells a file too large for
// parse), in `text`; "" when read, else "path: cannot be read (why)".
std::string readBounded(const std::string& path, std::size_t maxBytes, std::string& text);

// The line a node starts on (1 for a node without a place, such as a table made implicitly).
int lineOf(const toml::node& node);
// A string as the file has it: what the parser was given holds some characters moved (see
// TomlInput.cpp), and every string taken from the document comes back through here.
std::string restored(std::string_view parsed);
// A key or a value as a message may quote it: printable, short, in double quotes.
std::string inQuotes(std::string_view parsed);
// A string as a TOML basic string, in double quotes with what needs it escaped.
std::string basicString(std::string_view text);
// A double as the shortest TOML number that reads back the same ("0.5", "1e-08", "180").
std::string number(double value);

}  // namespace tomlinput
