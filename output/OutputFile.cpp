#include "output/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>  // mkstemp
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symbolic link along its last component followed (a link to a link, a link
// to a file not there yet); the folders above it need no following, the rename happens in them.
bool followLinks(const std::string& path, std::string& resolved, std::string& reason)
{
    resolved = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = readlink(resolved.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        const std::string link(buffer.data(), static_cast<size_t>(n));
        if (!link.empty() && link.front() == '/') {
            resolved = link;
        } else {
            std::string next = folderOf(resolved);
            next += '/';
            next += link;
            resolved = std::move(next);
        }
    }
    reason = std::strerror(ELOOP);
    return false;
}

}  // namespace

OutputFile::OutputFile(std::string path) : target(std::move(path)) {}

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::fail(const std::string& reason)
{
    why = reason;
    problem = "cannot write " + (standardOutput ? std::string("to standard output") : target) + ": " +
              reason;
}

// The stream writes through these two, so that the reason of the first failed write is kept
// whenever it happens (stdio itself only keeps that something failed).
ssize_t OutputFile::writeCookie(void* self, const char* data, size_t size)
{
    auto* out = static_cast<OutputFile*>(self);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(out->fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (out->firstError == 0)
                out->firstError = n < 0 ? errno : EIO;
            return 0;  // stdio takes 0 as a failed write
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

int OutputFile::closeCookie(void* self)
{
    auto* out = static_cast<OutputFile*>(self);
    const int descriptor = out->fd;
    out->fd = -1;
    if (!out->ownsFd || descriptor < 0)
        return 0;
    if (::close(descriptor) != 0) {
        if (out->firstError == 0)
            out->firstError = errno;
        return -1;
    }
    return 0;
}

bool OutputFile::attach(int descriptor, bool owned)
{
    fd = descriptor;
    ownsFd = owned;
    file = fopencookie(this, "w", {nullptr, &OutputFile::writeCookie, nullptr, &OutputFile::closeCookie});
    if (!file) {
        fail(std::strerror(errno));
        return false;
    }
    return true;
}

bool OutputFile::open()
{
    if (target == "-") {
        standardOutput = true;
        // whatever was printed before goes first
        std::fflush(stdout);
        return attach(STDOUT_FILENO, false);
    }
    if (!followLinks(target, finalPath, why)) {
        fail(why);
        return false;
    }
    struct stat info {};
    const bool exists = stat(finalPath.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        // A device, a FIFO, a terminal: written as it is, never replaced by a file. A folder
        // fails here with the system's own reason.
        const int descriptor = ::open(finalPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            fail(std::strerror(errno));
            return false;
        }
        if (!attach(descriptor, true)) {
            ::close(descriptor);
            fd = -1;
            return false;
        }
        return true;
    }

    // In the same folder as the file, so that the rename stays within one file system.
    std::string pattern = finalPath + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        fail(std::strerror(errno));
        return false;
    }
    temporary = name.data();
    throughTemporary = true;
    // mkstemp makes the file private; give it the existing file's mode, or the usual one.
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(descriptor, mode) != 0 || !attach(descriptor, true)) {
        if (why.empty())
            fail(std::strerror(errno));
        ::close(descriptor);
        fd = -1;
        discard();
        return false;
    }
    return true;
}

bool OutputFile::commit()
{
    if (!file)
        return false;
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed) {
        fail(std::strerror(firstError != 0 ? firstError : EIO));
        discard();
        return false;
    }
    if (throughTemporary) {
        if (std::rename(temporary.c_str(), finalPath.c_str()) != 0) {
            fail(std::strerror(errno));
            discard();
            return false;
        }
        temporary.clear();
    }
    return true;
}

void OutputFile::discard()
{
    if (file)
        std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) {
        std::remove(temporary.c_str());
        temporary.clear();
    }
}

std::string writeOutputFile(const std::string& path,
                            const std::function<bool(std::FILE*, std::string& reason)>& write)
{
    OutputFile out(path);
    if (!out.open())
        return out.error();
    std::string reason;
    const bool ok = write(out.stream(), reason);
    if (!ok)  // nothing is committed: a temporary file goes away with `out`
        return "cannot write " + path + ": " + (reason.empty() ? std::string("write failed") : reason);
    if (!out.commit())
        return out.error();
    return {};
}

std::string writeOutputText(const std::string& path, const std::string& text)
{
    return writeOutputFile(path, [&](std::FILE* out, std::string&) {
        std::fwrite(text.data(), 1, text.size(), out);
        return true;
    });
}

std::string finishStandardOutput()
{
    // iostreams write through stdio here, so the first failed flush, of either, knows the reason.
    errno = 0;
    std::cout.flush();
    int error = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (error == 0)
        error = errno;
    if (flushed && !std::ferror(stdout) && std::cout.good())
        return {};
    return std::strerror(error != 0 ? error : EIO);
}
