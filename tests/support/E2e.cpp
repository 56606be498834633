#include "tests/support/E2e.h"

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

namespace e2e {

std::string projectRoot()
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return root ? root : ".";
}

std::string demoBinary()
{
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    return std::string(build ? build : "build") + "/engine/pendulum-demo";
}

std::string shell(const std::string& command)
{
    std::string result;
    // xdotool can wait forever for an event that never comes; nothing here may hang the suite.
    const std::string bounded =
        command.rfind("xdotool", 0) == 0 || command.rfind("xwd", 0) == 0 ? "timeout 10 " + command
                                                                         : command;
    FILE* pipe = popen(bounded.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.append(buffer, n);
    pclose(pipe);
    return result;
}

namespace {

std::string trim(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

unsigned be32(const unsigned char* p)
{
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

int shiftOf(unsigned mask)
{
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Reads an XWD dump of a 24- or 32-bit TrueColor window.
Image parseXwd(const std::string& data)
{
    Image image;
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 100)
        return image;
    const unsigned headerSize = be32(d), width = be32(d + 16), height = be32(d + 20);
    const unsigned byteOrder = be32(d + 28), bitsPerPixel = be32(d + 44);
    const unsigned bytesPerLine = be32(d + 48);
    const unsigned redMask = be32(d + 56), greenMask = be32(d + 60), blueMask = be32(d + 64);
    const unsigned colours = be32(d + 76);
    const size_t offset = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || offset + size_t(bytesPerLine) * height > data.size())
        return image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(size_t(width) * height * 3);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* p = d + offset + size_t(y) * bytesPerLine + x * 4;
            const unsigned v = byteOrder == 0
                ? unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24
                : be32(p);
            unsigned char* out = &image.rgb[(size_t(y) * width + x) * 3];
            out[0] = static_cast<unsigned char>((v & redMask) >> shiftOf(redMask));
            out[1] = static_cast<unsigned char>((v & greenMask) >> shiftOf(greenMask));
            out[2] = static_cast<unsigned char>((v & blueMask) >> shiftOf(blueMask));
        }
    return image;
}

std::string waitForWindowNamed(const std::string& name, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const std::string id =
            trim(shell("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null | head -n 1"));
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

// xvfb-run may hand over before its server takes connections; a program started in that moment
// cannot open the display.
void waitForXServer()
{
    static bool ready = false;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!ready && std::chrono::steady_clock::now() < end) {
        ready = std::system("xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
        if (!ready)
            std::this_thread::sleep_for(100ms);
    }
}

}  // namespace

Demo::Demo(const std::string& workingDir, const std::string& program, const std::string& title)
    : title(title)
{
    waitForXServer();
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const std::string binary = program.empty() ? demoBinary() : program;
    if (access(binary.c_str(), X_OK) != 0)
        throw std::runtime_error("no demo binary at " + binary);
    const std::string dir = workingDir.empty() ? projectRoot() : workingDir;
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    outFd = fds[0];
    fcntl(outFd, F_SETFL, O_NONBLOCK);
}

Demo::~Demo()
{
    if (!ended && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (outFd >= 0)
        close(outFd);
}

void Demo::drain(std::chrono::milliseconds wait)
{
    pollfd p{outFd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(outFd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
}

bool Demo::waitFor(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (out.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        drain(50ms);
    }
    return true;
}

bool Demo::answer(const std::string& key, std::chrono::milliseconds timeout)
{
    const std::string box = waitForWindowNamed("Vantor", timeout);
    if (box.empty())
        return false;
    shell("xdotool windowfocus --sync " + box + " key " + key + " 2>/dev/null");
    return true;
}

bool Demo::clickQuestion(int x, int y, std::chrono::milliseconds timeout)
{
    const std::string box = waitForWindowNamed("Vantor", timeout);
    if (box.empty())
        return false;
    shell("xdotool mousemove --window " + box + " " + std::to_string(x) + " " + std::to_string(y) +
          " click 1 2>/dev/null");
    return true;
}

std::string Demo::window(std::chrono::milliseconds timeout)
{
    if (windowId.empty()) {
        windowId = waitForWindowNamed(title, timeout);
        // GLUT's default position puts the window one pixel off the screen's top-left corner
        // when no window manager places it; move it fully on screen for whole screenshots.
        if (!windowId.empty())
            shell("xdotool windowmove --sync " + windowId + " 0 0 2>/dev/null");
    }
    return windowId;
}

void Demo::key(const std::string& keys)
{
    const std::string id = window();
    shell("xdotool windowfocus --sync " + id + " key --delay 40 " + keys + " 2>/dev/null");
}

void Demo::moveTo(int x, int y)
{
    shell("xdotool mousemove --window " + window() + " " + std::to_string(x) + " " +
          std::to_string(y) + " 2>/dev/null");
}

void Demo::mouseDown(int button)
{
    shell("xdotool mousedown " + std::to_string(button));
}

void Demo::mouseUp(int button)
{
    shell("xdotool mouseup " + std::to_string(button));
}

Image Demo::screenshot()
{
    return parseXwd(shell("xwd -silent -id " + window()));
}

int Demo::wait(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!ended) {
        int st = 0;
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            ended = true;
            status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        drain(50ms);
    }
    drain(0ms);
    return status;
}

const std::string& Demo::output()
{
    drain(0ms);
    return out;
}

std::vector<std::string> Demo::lines()
{
    std::vector<std::string> result;
    std::istringstream in(output());
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

}  // namespace e2e
