/*
 * Starts a program with fork and execve, its standard output (and optionally standard error) going
 * into a pipe the parent reads without blocking. running() polls waitpid with WNOHANG and
 * collect() records the status once, after which finished holds; waitForExit alternates running()
 * and drain() until the end or a deadline, and kill() or the destructor reaps a program still
 * running.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

std::string shellOutput(const std::string& command)
{
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.append(buffer, n);
    pclose(pipe);
    return result;
}

ChildProcess::ChildProcess(const std::string& path, const Options& options)
{
    int outPipe[2];
    int inPipe[2] = {-1, -1};
    // inPipe stays at -1 unless input is given, so later code checks options.input before touching
    // it.
    if (pipe(outPipe) != 0 || (options.input && pipe(inPipe) != 0))
        throw std::runtime_error("pipe failed");

    // Built before fork: the child only calls async-signal-safe functions.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (options.withDisplay || std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    const char* dir = options.workingDir.empty() ? nullptr : options.workingDir.c_str();
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const std::string& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.input) {
            dup2(inPipe[0], STDIN_FILENO);
            close(inPipe[0]);
            close(inPipe[1]);
        }
        dup2(outPipe[1], STDOUT_FILENO);
        if (options.withStderr)
            dup2(outPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        if (dir && chdir(dir) != 0)
            _exit(127);
        execve(argv[0], argv.data(), env.data());
        // Reached only if chdir or execve failed; the parent then sees exit code 127.
        _exit(127);
    }
    // The parent closes its copy of the write end so reading sees end of file once the child's
    // copies are closed.
    close(outPipe[1]);
    if (options.input) {
        close(inPipe[0]);
        const std::string& input = *options.input;
        // A few bytes always fit in the pipe, so this cannot block on a program that never reads.
        if (!input.empty() && write(inPipe[1], input.data(), input.size()) < 0)
            std::perror("writing the child's input");
        close(inPipe[1]);
    }
    outFd = outPipe[0];
    // Non-blocking, so drain's read loop ends when the pipe is empty instead of waiting.
    fcntl(outFd, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess()
{
    // Kills a program still running so it cannot outlive the test.
    if (!finished && child > 0)
        kill();
    if (outFd >= 0)
        close(outFd);
}

void ChildProcess::collect(int waitStatus)
{
    finished = true;
    exitedByItself = WIFEXITED(waitStatus);
    code = exitedByItself ? WEXITSTATUS(waitStatus) : -1;
    signalNumber = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
}

bool ChildProcess::running()
{
    if (finished)
        return false;
    int status = 0;
    // waitpid returns the pid only once the child has ended; 0 means it still runs.
    if (waitpid(child, &status, WNOHANG) == child)
        collect(status);
    return !finished;
}

void ChildProcess::drain(std::chrono::milliseconds wait)
{
    pollfd p{outFd, POLLIN, 0};
    // A timeout or an error leaves out unchanged.
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    // Stops at end of file (0) or when the non-blocking read has nothing more (-1).
    while ((n = read(outFd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
}

bool ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        drain(50ms);
    }
    // One last read without waiting picks up what was written just before exit.
    drain(0ms);
    return true;
}

void ChildProcess::kill()
{
    if (finished)
        return;
    ::kill(child, SIGKILL);
    int status = 0;
    // A blocking reap after SIGKILL, so no zombie is left and collect records the signal.
    waitpid(child, &status, 0);
    collect(status);
}

}  // namespace testsupport
