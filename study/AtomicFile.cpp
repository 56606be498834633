/*
 * Writes a file through a temporary sibling, which replaces the target by rename only after a
 * successful flush and close. discard, also run by the destructor, closes and removes any
 * temporary file left behind.
 */
#include "study/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <stdlib.h>   // mkstemp
#include <sys/stat.h>
#include <unistd.h>

AtomicFile::AtomicFile(std::string path) : target(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::open()
{
    // Beside the target, so that the rename stays within one file system.
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp rewrites the XXXXXX in place, which is why a writable copy of the name is used.
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    temporary = name.data();
    // mkstemp creates the file readable by its owner only; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file = fdopen(fd, "w");
    if (!file) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        // The stream was never made, so discard would not close fd; it is closed here.
        close(fd);
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!file)
        return false;
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    // Saved before fclose can overwrite errno, and used when the flush failed.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!written || !closed) {
        problem = "cannot write " + target + ": " + std::strerror(written ? errno : writeError);
        discard();
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        discard();
        return false;
    }
    // The temporary name is gone after the rename, so discard must not try to remove it.
    temporary.clear();
    return true;
}

void AtomicFile::discard()
{
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (!temporary.empty()) {
        std::remove(temporary.c_str());
        temporary.clear();
    }
}

std::string writeFileAtomically(const std::string& path, const std::string& text)
{
    AtomicFile out(path);
    if (!out.open())
        return out.error();
    // A short write sets the stream's error flag, which commit checks.
    std::fwrite(text.data(), 1, text.size(), out.stream());
    if (!out.commit())
        return out.error();
    return {};
}
