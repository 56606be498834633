/*
 * Builds timestamped export names, finds a name not yet taken, and writes a file through a
 * temporary so a failed write never leaves a partial file under the final name.
 */
#include "lab/FileExport.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fileexport {

std::string stem(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "pendulum-lab-%Y%m%d-%H%M%S", &local);
    return text;
}

std::string freshPath(const std::string& dir, const std::string& stem, const std::string& ext)
{
    const std::string base = (dir.empty() || dir == "." ? "" : dir + "/") + stem;
    std::string path = base + ext;
    struct stat info {};
    // Tries base.ext, then base-2.ext, base-3.ext and so on. It stops after base-999.ext and
    // returns that name whether or not it exists.
    for (int n = 2; stat(path.c_str(), &info) == 0 && n < 1000; ++n) {
        path = base;
        path += "-";
        path += std::to_string(n);
        path += ext;
    }
    return path;
}

std::string workingDirectory()
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer))
        return buffer;
    // Falls back to the relative current directory when getcwd fails, for example when the path is
    // too long for the buffer.
    return ".";
}

Result writeWhole(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write)
{
    Result result;
    result.path = path;
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        result.error = std::strerror(errno);
        return result;
    }
    std::string problem;
    bool ok = write(file, problem);
    // An error text set by the write callback wins; a stream error with errno left at zero is
    // reported as EIO.
    if (std::ferror(file) && problem.empty())
        problem = std::strerror(errno ? errno : EIO);
    ok = ok && !std::ferror(file);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        problem = std::strerror(errno);
    }
    // Only a fully written, closed file is renamed over the target. On any failure the .part file
    // is removed instead.
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = std::strerror(errno);
    }
    if (!ok) {
        std::remove(temporary.c_str());
        result.error = problem.empty() ? "write failed" : problem;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace fileexport
