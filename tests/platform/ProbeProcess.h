#pragma once
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <string>

// One run of the askyesno_probe program: started on construction with the given standard input,
// killed on destruction if it is still running, so a stuck question box fails a test instead of
// hanging it.
namespace probe {

using namespace std::chrono_literals;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ProbeProcess {
public:
    // `withDisplay` false removes DISPLAY from the probe's environment; `input` is written to its
    // standard input, which is then closed.
    ProbeProcess(bool withDisplay, const std::string& input);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    // The probe's visible "Vantor" window as xdotool prints its id, or "" after the timeout.
    std::string window(std::chrono::milliseconds timeout = 10s);
    // Waits for the probe to exit, collecting its standard output; false after the timeout,
    // when the probe is killed.
    bool finish(std::chrono::milliseconds timeout = 10s);
    bool running() { return process.running(); }
    const std::string& output() const { return process.output(); }
    // The exit status, 128 + the signal number when killed, or -1 while running.
    int status() const;
    // The last line the probe printed (its answer), without the newline.
    std::string answer() const;

private:
    testsupport::ChildProcess process;
};

// Runs a shell command and returns its standard output with trailing blanks removed.
std::string shell(const std::string& command);
// Runs xdotool with the given arguments, giving up after a few seconds.
std::string xdo(const std::string& arguments);
// The window's position on the root window and its size.
Geometry geometryOf(const std::string& window);
// Keeps one connection to the X server open for the rest of the test binary. An X server
// resets itself whenever its last client leaves, and a probe that connects during that reset
// finds no display and falls back to the terminal.
void keepServerAlive();
// How many keys the server currently holds down.
int keysHeld();
// Sends WM_DELETE_WINDOW, as a window manager does when the user closes a window.
void sendDeleteWindow(const std::string& window);
// One pixel of the window read back from the server; 0 when the display cannot be opened.
unsigned long pixelAt(const std::string& window, int x, int y);

}  // namespace probe
