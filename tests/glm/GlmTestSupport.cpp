/*
 * Provides the shared test helpers: a scratch directory that lives as long as its object, OBJ
 * parsing that records a googletest failure and returns null instead of ending the process, and a
 * fork-based runner whose captured output files sit in a TempDir. Callers of parse and readFile
 * must check the returned pointer.
 */
#include "GlmTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace glmtest {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern lives in a writable
    // std::string; dir only takes the name once the directory exists.
    std::string pattern = (fs::temp_directory_path() / "glmtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const
{
    fs::path full = fs::path(dir) / name;
    fs::create_directories(full.parent_path());
    // Binary mode writes the bytes unchanged, so CR LF endings, NUL bytes and UTF-16 text reach
    // the reader as given.
    std::ofstream(full, std::ios::binary) << text;
    return full.string();
}

ModelPtr parse(const std::string& obj, const std::string& mtl)
{
    ObjMtlLoader loader = [&mtl](const std::string&, std::string& text, GlmError&) {
        text = mtl;
        return true;
    };
    GlmError error;
    ModelPtr model(glmParseOBJ("test.obj", obj.data(), obj.size(), loader, error));
    if (!model)
        ADD_FAILURE() << "test.obj does not parse: " << error.message;
    return model;
}

ModelPtr readFile(const std::string& path)
{
    std::string text;
    if (!glmLoadFile(path, text)) {
        ADD_FAILURE() << "cannot read " << path;
        return nullptr;
    }
    GlmError error;
    ModelPtr model(glmParseOBJ(path.c_str(), text.data(), text.size(), glmDiskMtlLoader(), error));
    if (!model)
        ADD_FAILURE() << error.message;
    return model;
}

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildResult runChild(const std::function<void()>& body)
{
    TempDir dir;
    const std::string outPath = dir.path("out"), errPath = dir.path("err");
    // Flushing before fork keeps text still buffered in the parent from being written a second
    // time by the child.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr))
            _exit(99);
        body();
        std::fflush(nullptr);
        // _exit skips destructors and atexit handlers, so the child neither removes the parent's
        // TempDir nor runs googletest's teardown.
        _exit(0);
    }
    ChildResult result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "could not run the child process";
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

}  // namespace glmtest
