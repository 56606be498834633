#pragma once
// Small helpers shared by the OBJ library tests: scratch files, models that free themselves,
// and running a statement in a child process to see how it ends.

#include "glm/glm.h"

#include <functional>
#include <memory>
#include <string>

namespace glmtest {

struct ModelDeleter {
    void operator()(ObjModel* model) const { glmDelete(model); }
};
using ModelPtr = std::unique_ptr<ObjModel, ModelDeleter>;

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes text to the relative path name (creating subdirectories) and returns the full path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return dir + "/" + name; }
    const std::string& root() const { return dir; }

private:
    std::string dir;
};

// Parses OBJ text in memory; the material library, whatever its name, has the text mtl.
// Fails the current test and returns null when the text does not parse.
ModelPtr parse(const std::string& obj, const std::string& mtl = "");

// Reads an OBJ file from disk as glmReadOBJ does, with its material library from disk, but fails
// the current test instead of ending the process when the file does not read.
ModelPtr readFile(const std::string& path);

struct ChildResult {
    int status = -1;   // exit status, or -1 when the child did not exit normally
    std::string out;   // what the child wrote to standard output
    std::string err;   // what the child wrote to standard error
};

// Runs body in a forked child with its standard output and error captured.
ChildResult runChild(const std::function<void()>& body);

}  // namespace glmtest
