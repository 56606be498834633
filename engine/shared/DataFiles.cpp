/*
 * Finds the folder that holds the program's data and turns relative data names into paths under
 * it. useDataFolder gathers the working directory, the running executable's resolved path, and the
 * build's source and binary folders. findDataRoot then picks the first of these with a "dat"
 * folder, and the chosen root is stored in foundRoot for dataFile to use. When nothing is found,
 * every place tried is printed. An empty root keeps names relative to the working directory, and
 * resetDataFolder returns to that state.
 */
#include "engine/shared/DataFiles.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace datafiles {

namespace fs = std::filesystem;

namespace {

std::string foundRoot;  // empty: names stay relative to the working directory

bool isDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// Whether `path` lies inside `folder` (both absolute and normalised).
bool inside(const fs::path& path, const fs::path& folder)
{
    // Compares the paths component by component. For example, /a/b/c is inside /a/b, but /a/bc is
    // not, because "bc" differs from "b".
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())  // a trailing separator
            continue;
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

std::string runningExecutable()
{
    std::error_code error;
    // Empty when /proc/self/exe cannot be read, which skips the candidates based on the
    // executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

}  // namespace

Search findDataRoot(const std::string& workingDir, const std::string& executable,
                    const std::string& sourceDir, const std::string& buildDir)
{
    Search search;
    // Records each "dat" candidate in the order tried, for the error message. On success it stores
    // `kept` as the root; that is empty for the working directory so names stay relative.
    auto tryRoot = [&search](const fs::path& root, const std::string& kept) {
        const fs::path dat = (root / "dat").lexically_normal();
        search.tried.push_back(dat.string());
        if (!isDirectory(dat))
            return false;
        search.root = kept;
        search.found = true;
        return true;
    };

    if (tryRoot(workingDir, ""))
        return search;
    if (!executable.empty()) {
        const fs::path share = (fs::path(executable).parent_path() / ".." / "share" / "pendulum")
                                   .lexically_normal();
        if (tryRoot(share, share.string()))
            return search;
        // The running executable's path has its links resolved; the build folder's may not.
        const fs::path exe = fs::path(executable).lexically_normal();
        std::error_code error;
        fs::path build = fs::weakly_canonical(buildDir, error);
        if (error || build.empty())
            build = fs::path(buildDir).lexically_normal();
        // The source folder counts only when both folders are known and the executable runs from
        // inside the build folder.
        if (!sourceDir.empty() && !buildDir.empty() && inside(exe, build) &&
            tryRoot(sourceDir, fs::path(sourceDir).lexically_normal().string()))
            return search;
    }
    return search;
}

std::string notFoundMessage(const std::string& program, const Search& search)
{
    std::string line = program + ": cannot find the data folder; tried ";
    for (size_t i = 0; i < search.tried.size(); ++i)
        line += (i ? ", " : "") + search.tried[i];
    return line;
}

bool useDataFolder(const std::string& program)
{
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
#ifdef PENDULUM_SOURCE_DIR
    const std::string sourceDir = PENDULUM_SOURCE_DIR, buildDir = PENDULUM_BINARY_DIR;
#else
    const std::string sourceDir, buildDir;
#endif
    // When the working directory cannot be read, "." is searched instead.
    const Search search =
        findDataRoot(error ? std::string(".") : cwd.string(), runningExecutable(), sourceDir, buildDir);
    if (!search.found) {
        std::cerr << notFoundMessage(program, search) << std::endl;
        return false;
    }
    foundRoot = search.root;
    return true;
}

std::string dataFile(const std::string& relative)
{
    return foundRoot.empty() ? relative : (fs::path(foundRoot) / relative).string();
}

void resetDataFolder()
{
    foundRoot.clear();
}

}  // namespace datafiles
