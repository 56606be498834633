#pragma once
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// pendulum-study run as a user runs it, for the tests of its method files and experiments: a
// subprocess with its arguments quoted for the shell, its output and its status, and files of the
// test's own in a scratch folder.
namespace studyprocess {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A word in single quotes for the shell.
inline std::string quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class StudyProcess : public ::testing::Test {
protected:
    explicit StudyProcess(const char* folder) : scratch(folder) {}

    Result study(const std::vector<std::string>& args) const
    {
        std::string command = quoted(STUDY_PATH);
        for (const std::string& a : args)
            command += " " + quoted(a);
        command += " >" + quoted(scratch / "out") + " 2>" + quoted(scratch / "err");
        const int raw = std::system(command.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = testsupport::readFile(scratch / "out");
        r.err = testsupport::readFile(scratch / "err");
        return r;
    }

    // The text as a file of the scratch folder; its path.
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string path = scratch / name;
        std::ofstream(path) << text;
        return path;
    }

    testsupport::ScratchFolder scratch;
};

}  // namespace studyprocess
