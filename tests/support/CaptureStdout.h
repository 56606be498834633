#pragma once
#include <string>

namespace testsupport {

// Captures everything written to the process's standard output (stdio and iostreams alike)
// between construction and text().
class CaptureStdout {
public:
    CaptureStdout();
    ~CaptureStdout();
    // Stops capturing (on the first call) and returns what was written.
    std::string text();

private:
    int savedFd = -1;
    std::string path;
    std::string captured;
    bool done = false;
};

}  // namespace testsupport
