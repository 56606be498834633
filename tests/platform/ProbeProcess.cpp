#include "ProbeProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace probe {

namespace {

std::string trimEnd(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

}  // namespace

std::string shell(const std::string& command)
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
    return trimEnd(result);
}

std::string xdo(const std::string& arguments)
{
    return shell("timeout 5 xdotool " + arguments + " 2>/dev/null");
}

Geometry geometryOf(const std::string& window)
{
    // xdotool prints X=, Y=, WIDTH= and HEIGHT= lines in shell form.
    Geometry g;
    std::istringstream in(xdo("getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

void keepServerAlive()
{
    static Display* held = nullptr;
    // The server may be in the middle of such a reset right now, so try for a while.
    for (int attempt = 0; !held && attempt < 50; ++attempt) {
        held = XOpenDisplay(nullptr);
        if (!held)
            std::this_thread::sleep_for(100ms);
    }
}

int keysHeld()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    char keys[32];
    XQueryKeymap(display, keys);
    XCloseDisplay(display);
    int held = 0;
    for (char byte : keys)
        for (int bit = 0; bit < 8; ++bit)
            held += (static_cast<unsigned char>(byte) >> bit) & 1;
    return held;
}

void sendDeleteWindow(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

unsigned long pixelAt(const std::string& window, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    XImage* image = XGetImage(display, std::stoul(window), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = image ? XGetPixel(image, 0, 0) : 0;
    if (image)
        XDestroyImage(image);
    XCloseDisplay(display);
    return value;
}

ProbeProcess::ProbeProcess(bool withDisplay, const std::string& input)
{
    int outPipe[2];
    int inPipe[2];
    if (pipe(outPipe) != 0 || pipe(inPipe) != 0)
        throw std::runtime_error("pipe failed");

    // Built before fork: the child only calls async-signal-safe functions.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (withDisplay || std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    env.push_back(nullptr);

    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        close(inPipe[0]);
        close(inPipe[1]);
        close(outPipe[0]);
        close(outPipe[1]);
        char* argv[] = {const_cast<char*>(PROBE_PATH), nullptr};
        execve(PROBE_PATH, argv, env.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    // A few bytes always fit in the pipe, so this cannot block on a probe that never reads.
    if (!input.empty() && write(inPipe[1], input.data(), input.size()) < 0)
        std::perror("writing the probe's input");
    close(inPipe[1]);
    outFd = outPipe[0];
    fcntl(outFd, F_SETFL, O_NONBLOCK);
}

ProbeProcess::~ProbeProcess()
{
    if (!ended && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (outFd >= 0)
        close(outFd);
}

void ProbeProcess::drain(int waitMs)
{
    pollfd p{outFd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(outFd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
}

bool ProbeProcess::running()
{
    if (ended)
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
        ended = true;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !ended;
}

std::string ProbeProcess::window(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    const std::string search =
        "search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^Vantor$'";
    while (std::chrono::steady_clock::now() < end && running()) {
        const std::string id = xdo(search);
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(50ms);
    }
    return "";
}

bool ProbeProcess::finish(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            ended = true;
            drain(0);
            return false;
        }
        drain(50);
    }
    drain(0);
    return true;
}

std::string ProbeProcess::answer() const
{
    const std::string text = trimEnd(out);
    const std::string::size_type newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

}  // namespace probe
