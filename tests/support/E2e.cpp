/*
 * Helpers for end-to-end tests that start the GUI programs under an X server and drive them with
 * the xdotool and xwd command-line tools. Demo waits for the server, starts its program as a
 * ChildProcess with standard error merged into the output, finds and caches its window by exact
 * name, and sends keys and pointer events to it. Screenshots come back as xwd dumps parsed into
 * RGB bytes.
 */
#include "tests/support/E2e.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

std::string projectRoot()
{
    // Falls back to the current directory when the variable is unset.
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return root ? root : ".";
}

std::string demoBinary()
{
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    return std::string(build ? build : "build") + "/engine/pendulum-demo";
}

Program lab()
{
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    return Program{std::string(build ? build : "build") + "/lab/pendulum-lab", "Pendulum lab"};
}

std::string shell(const std::string& command)
{
    // xdotool can wait forever for an event that never comes; nothing here may hang the suite.
    const std::string bounded =
        command.rfind("xdotool", 0) == 0 || command.rfind("xwd", 0) == 0 ? "timeout 10 " + command
                                                                         : command;
    // popen runs the command through the shell and returns only its standard output.
    return testsupport::shellOutput(bounded);
}

std::string windowSize(const std::string& windowId)
{
    const std::string g = shell("xdotool getwindowgeometry " + windowId);
    const size_t start = g.find("Geometry: ");
    if (start == std::string::npos)
        return g;
    // Skips the 10 characters of "Geometry: " up to the line end: a line "  Geometry: 800x600"
    // gives "800x600"; without that label the raw output comes back.
    return g.substr(start + 10, g.find('\n', start) - start - 10);
}

std::string screenSize()
{
    std::string s = shell("xdotool getdisplaygeometry");  // "W H"
    s = s.substr(0, s.find('\n'));
    // Joins the two numbers in the form windowSize returns: "1024 768" becomes "1024x768".
    if (s.find(' ') != std::string::npos)
        s[s.find(' ')] = 'x';
    return s;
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
    // Counts trailing zero bits: 0x00ff0000 gives 16, and a zero mask gives 0.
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
    // Shorter than the fixed header fields read below: an empty image.
    if (data.size() < 100)
        return image;
    const unsigned headerSize = be32(d), width = be32(d + 16), height = be32(d + 20);
    const unsigned byteOrder = be32(d + 28), bitsPerPixel = be32(d + 44);
    const unsigned bytesPerLine = be32(d + 48);
    const unsigned redMask = be32(d + 56), greenMask = be32(d + 60), blueMask = be32(d + 64);
    const unsigned colours = be32(d + 76);
    // Pixels start after the header and one 12-byte entry per colour.
    const size_t offset = headerSize + size_t(colours) * 12;
    // Only 32-bit pixels are read, and rows that would run past the data give an empty image.
    if (bitsPerPixel != 32 || offset + size_t(bytesPerLine) * height > data.size())
        return image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(size_t(width) * height * 3);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* p = d + offset + size_t(y) * bytesPerLine + x * 4;
            // Byte order 0 reads the pixel least significant byte first; any other value reads it
            // big-endian.
            const unsigned v = byteOrder == 0
                ? unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24
                : be32(p);
            unsigned char* out = &image.rgb[(size_t(y) * width + x) * 3];
            // Each channel is the pixel masked and shifted down to its lowest bit, cut to one
            // byte.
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
        // Anchoring the pattern with ^ and $ matches the whole window name only, and head keeps
        // the first match.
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
    // Static, so once the server has answered, later Demos skip the check; after ten seconds
    // without an answer it returns anyway and the next call tries again.
    static bool ready = false;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!ready && std::chrono::steady_clock::now() < end) {
        ready = std::system("xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
        if (!ready)
            std::this_thread::sleep_for(100ms);
    }
}

}  // namespace

Demo::Demo(const std::string& workingDir) : Demo(Program{demoBinary(), "Tytul"}, workingDir)
{
}

Demo::Demo(const Program& program, const std::string& workingDir) : windowName(program.windowName)
{
    waitForXServer();
    const std::string& binary = program.binary;
    // Fails at once on a missing or non-executable binary rather than starting a child that exits
    // with 127.
    if (access(binary.c_str(), X_OK) != 0)
        throw std::runtime_error("no binary at " + binary);
    testsupport::ChildProcess::Options options;
    options.workingDir = workingDir.empty() ? projectRoot() : workingDir;
    // Standard error joins the output so waitFor also sees what the program writes there.
    options.withStderr = true;
    options.arguments = program.arguments;
    process = std::make_unique<testsupport::ChildProcess>(binary, options);
}

Demo::~Demo() = default;

bool Demo::waitFor(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Searches all output gathered so far, so text printed before this call still counts.
    while (process->output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        process->drain(50ms);
    }
    return true;
}

bool Demo::answer(const std::string& key, std::chrono::milliseconds timeout)
{
    // Waits for a window named "Vantor" and sends it the key; false if none appears in time.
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
    // The id is found once and cached; an empty result is not kept, so the next call searches
    // again.
    if (windowId.empty()) {
        windowId = waitForWindowNamed(windowName, timeout);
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
    // Presses at the pointer's current position, so moveTo comes first.
    shell("xdotool mousedown " + std::to_string(button));
}

void Demo::mouseUp(int button)
{
    shell("xdotool mouseup " + std::to_string(button));
}

Image Demo::screenshot()
{
    // An unreadable or non-32-bit dump gives an empty Image.
    return parseXwd(shell("xwd -silent -id " + window()));
}

int Demo::wait(std::chrono::milliseconds timeout)
{
    // -1 both for a program still running after the timeout and for one ended by a signal.
    if (!process->waitForExit(timeout))
        return -1;
    return process->exitedNormally() ? process->exitCode() : -1;
}

const std::string& Demo::output()
{
    process->drain(0ms);
    return process->output();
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
