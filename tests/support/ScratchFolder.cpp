/*
 * Makes a uniquely named folder under /tmp and deletes its whole tree on destruction. FifoReader
 * opens a FIFO for reading without blocking, and take() drains whatever is buffered.
 */
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>  // mkdtemp
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    // mkdtemp needs a writable, null-terminated buffer whose last six characters are X; it
    // replaces them with a unique suffix in place.
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a scratch folder " + pattern);
    folder = name.data();
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::vector<std::string> ScratchFolder::names() const
{
    std::vector<std::string> list;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        list.push_back(entry.path().filename().string());
    std::sort(list.begin(), list.end());
    return list;
}

// With O_NONBLOCK the open returns at once even when no writer exists yet. A failed open leaves fd
// at -1, so take() returns "".
FifoReader::FifoReader(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}

FifoReader::~FifoReader()
{
    close();
}

std::string FifoReader::take()
{
    std::string text;
    char buffer[4096];
    // Stops when read returns 0 (no writer left) or -1 (nothing buffered yet while a writer is
    // still open).
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

void FifoReader::close()
{
    if (fd >= 0)
        ::close(fd);
    // Resetting to -1 makes a second close or the destructor a no-op.
    fd = -1;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
