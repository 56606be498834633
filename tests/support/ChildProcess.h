#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

// A program the tests start and watch: its standard output (and, if asked, its standard error)
// comes back through a pipe, and it is killed on destruction if it is still running, so a stuck
// program fails a test instead of hanging it.
namespace testsupport {

// Runs a shell command and returns its standard output as written.
std::string shellOutput(const std::string& command);

class ChildProcess {
public:
    struct Options {
        std::string workingDir;            // empty: the test's own
        std::optional<std::string> input;  // written to standard input, which is then closed;
                                           // without it the test's standard input is inherited
        bool withDisplay = true;           // false removes DISPLAY from the environment
        bool withStderr = false;           // standard error goes down the same pipe
        std::vector<std::string> arguments;  // after the program's name
    };

    ChildProcess(const std::string& path, const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return child; }
    // Collects the exit status once the program has ended; false from then on.
    bool running();
    // Reads whatever the program has written, waiting up to `wait` for the first of it.
    void drain(std::chrono::milliseconds wait);
    // Waits up to `timeout` for the end, reading the output meanwhile; false if it still runs.
    bool waitForExit(std::chrono::milliseconds timeout);
    // Ends it at once (SIGKILL) and collects it.
    void kill();

    const std::string& output() const { return out; }
    bool ended() const { return finished; }
    // Set once the program has ended: whether it exited by itself, and its exit code or signal.
    bool exitedNormally() const { return exitedByItself; }
    int exitCode() const { return code; }
    int signal() const { return signalNumber; }

private:
    void collect(int waitStatus);

    pid_t child = -1;
    int outFd = -1;
    bool finished = false;
    bool exitedByItself = false;
    int code = -1;
    int signalNumber = 0;
    std::string out;
};

}  // namespace testsupport
