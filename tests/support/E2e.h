#pragma once
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Drives the real demo binary under the X server named by DISPLAY (the test command runs the
// suite under Xvfb): starts it from the project root, answers its start-up question with xdotool,
// reads its standard output, sends keys and mouse gestures and takes screenshots.
namespace e2e {

using namespace std::chrono_literals;

// Runs a shell command and returns its standard output.
std::string shell(const std::string& command);
// "WxH" of a window, as xdotool reports its geometry (its whole answer when it has none).
std::string windowSize(const std::string& windowId);
// "WxH" of the screen.
std::string screenSize();

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // row-major from the top-left corner
    const unsigned char* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

// Which binary to start and the title of its main window.
struct Program {
    std::string binary;
    std::string windowName;
    std::vector<std::string> arguments = {};  // its command line after its name
};

class Demo {
public:
    // Starts the binary with the project root as working directory; `dataDir` other than the
    // project root runs it from there instead (for broken data files).
    explicit Demo(const std::string& workingDir = "");
    // Another program on the engine (the lab), the same way.
    explicit Demo(const Program& program, const std::string& workingDir = "");
    ~Demo();

    // Waits for the "Vantor" question box, focuses it and types `key` (xdotool key name).
    bool answer(const std::string& key, std::chrono::milliseconds timeout = 20s);
    // Clicks the question box at (x, y) relative to its top-left corner.
    bool clickQuestion(int x, int y, std::chrono::milliseconds timeout = 20s);
    // Waits until standard output contains `text`; returns whether it did.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = 20s);
    // The demo's window id (waits for it to appear), as xdotool prints it.
    std::string window(std::chrono::milliseconds timeout = 20s);
    void key(const std::string& keys);
    // Moves the pointer to (x, y) of the demo window.
    void moveTo(int x, int y);
    void mouseDown(int button = 1);
    void mouseUp(int button = 1);
    Image screenshot();
    // Waits for the process to end; returns its exit status, or -1 on a timeout or a signal.
    int wait(std::chrono::milliseconds timeout = 20s);
    // Everything read from standard output so far.
    const std::string& output();
    std::vector<std::string> lines();

private:
    std::unique_ptr<testsupport::ChildProcess> process;
    std::string windowId;
    std::string windowName;
};

// Path of the demo binary, from the environment CTest provides.
std::string demoBinary();
// The lab: its binary, its window's title.
Program lab();
std::string projectRoot();

}  // namespace e2e
