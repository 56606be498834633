/*
 * Gives the writer a temporary file, rewinds it and reads everything back in 4 KiB chunks; if no
 * temporary file can be made, returns "".
 */
#include "tests/support/WrittenText.h"

namespace testsupport {

std::string writtenText(const std::function<void(std::FILE*)>& write)
{
    std::FILE* file = std::tmpfile();
    if (!file)
        return "";
    write(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace testsupport
