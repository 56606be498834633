/*
 * Names export files by local time, avoids clobbering existing ones, and writes through
 * OutputFile. A file is committed and delivered only when the writer callback succeeds.
 */
#include "lab/present/FileExport.h"

#include "output/ExportDelivery.h"
#include "output/OutputFile.h"

#include <climits>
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
    // An empty or "." directory gives a bare relative name.
    const std::string base = (dir.empty() || dir == "." ? "" : dir + "/") + stem;
    std::string path = base + ext;
    struct stat info {};
    // After trying -999 the loop stops and returns that name whether or not it exists.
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
    return ".";
}

Result writeWhole(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write)
{
    Result result;
    result.path = path;
    OutputFile file(path);
    if (!file.open()) {
        result.error = file.reason();
        return result;
    }
    std::string problem;
    if (!write(file.stream(), problem)) {
        // A writer that fails without giving a reason still leaves the user a message.
        result.error = problem.empty() ? "write failed" : problem;
        return result;
    }
    if (!file.commit()) {
        result.error = file.reason();
        return result;
    }
    result.ok = true;
    // Delivery happens only after the commit has succeeded, so it never sees a partial file.
    deliverExport(path);
    return result;
}

}  // namespace fileexport
