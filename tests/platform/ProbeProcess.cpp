/*
 * Test helpers that work the askyesno probe from outside. xdotool, run through the shell, finds
 * the probe's window, geometry and focus, and short Xlib connections read keys and pixels and send
 * close requests. ProbeProcess wraps one ChildProcess: tests construct it, poll window(), act on
 * the box, then call finish() before status() and answer().
 */
#include "ProbeProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace probe {

namespace {

std::string trimEnd(std::string s)
{
    // Strips only newlines, spaces and carriage returns from the end, so "YES\r\n" becomes "YES";
    // tabs and leading blanks stay.
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

}  // namespace

std::string shell(const std::string& command)
{
    return trimEnd(testsupport::shellOutput(command));
}

std::string xdo(const std::string& arguments)
{
    // timeout caps each call at 5 s and stderr is discarded, so a failed call reads as an empty
    // string.
    return shell("timeout 5 xdotool " + arguments + " 2>/dev/null");
}

Geometry geometryOf(const std::string& window)
{
    // xdotool prints X=, Y=, WIDTH= and HEIGHT= lines in shell form.
    Geometry g;
    std::istringstream in(xdo("getwindowgeometry --shell " + window));
    std::string line;
    // Lines without '=' and unknown keys are skipped; a field never printed stays 0, which callers
    // catch through the width.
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
    // Static and never closed, so once a connection succeeds later calls do nothing; 50 tries 100
    // ms apart allow about 5 s.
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
    // XQueryKeymap sets one bit per keycode across 32 bytes; counting set bits gives the keys
    // down, e.g. a byte 0x05 adds 2.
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
    // With no event mask the event goes to the client that created the window, the probe.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

unsigned long pixelAt(const std::string& window, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    // Coordinates are relative to the window; 0 is also returned when the image cannot be fetched.
    XImage* image = XGetImage(display, std::stoul(window), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = image ? XGetPixel(image, 0, 0) : 0;
    if (image)
        XDestroyImage(image);
    XCloseDisplay(display);
    return value;
}

namespace {

testsupport::ChildProcess::Options probeOptions(bool withDisplay, const std::string& input)
{
    testsupport::ChildProcess::Options options;
    options.input = input;
    options.withDisplay = withDisplay;
    return options;
}

}  // namespace

ProbeProcess::ProbeProcess(bool withDisplay, const std::string& input)
    : process(PROBE_PATH, probeOptions(withDisplay, input))
{
}

ProbeProcess::~ProbeProcess() = default;

int ProbeProcess::status() const
{
    if (!process.ended())
        return -1;
    // A killed probe reports 128 + signal, e.g. 137 for signal 9.
    return process.exitedNormally() ? process.exitCode() : 128 + process.signal();
}

std::string ProbeProcess::window(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The anchored name matches only a window titled exactly Vantor, and --pid limits the search
    // to this probe.
    const std::string search =
        "search --all --onlyvisible --pid " + std::to_string(process.pid()) + " --name '^Vantor$'";
    // Stops early once the probe has exited, since its window can no longer appear.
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
    if (process.waitForExit(timeout))
        return true;
    // Killing on timeout keeps a stuck box from hanging the test.
    process.kill();
    process.drain(0ms);
    return false;
}

std::string ProbeProcess::answer() const
{
    const std::string text = trimEnd(output());
    const std::string::size_type newline = text.rfind('\n');
    // Output "YES\n" trims to "YES", which has no newline, so the whole text is returned.
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

}  // namespace probe
