#include "engine/platform/XConnection.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unistd.h>

namespace platform {

namespace {

const char* programName()
{
    return program_invocation_short_name;
}

[[noreturn]] int onLostConnection(Display*)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: lost the connection to the X display\n", programName());
    std::fflush(stderr);
    // Not exit(): its handlers would talk to the server that has gone.
    _exit(1);
}

// The watcher's own connection, the window it follows and the windows it has seen destroyed.
struct Watch {
    Display* display = nullptr;
    bool unavailable = false;
    Window window = 0;
    std::set<Window> destroyed;
    XErrorHandler previousHandler = nullptr;
};
Watch watch;

// A window destroyed just before the watcher selects its events gives BadWindow on the watcher's
// connection: that means gone, not a fault. Errors on other connections go to the handler that
// was there before.
//
// On the program's own connections, a drawing request that fails because the window GL draws to
// has gone (the buffer swap after a destruction from outside races the watcher) means the same:
// it is noted, and the next idle call ends the program cleanly. Every other error goes to the
// handler that was there before.
int onXError(Display* display, XErrorEvent* error)
{
    const bool missing = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (display == watch.display) {
        if (missing)
            watch.destroyed.insert(error->resourceid);
        return 0;
    }
    const XID current = glXGetCurrentDrawable();
    if (missing && current != 0 && (error->resourceid == current || error->resourceid == watch.window)) {
        watch.destroyed.insert(error->resourceid);
        return 0;
    }
    return watch.previousHandler ? watch.previousHandler(display, error) : 0;
}

}  // namespace

std::string displayName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], "-display") == 0 && argv[i + 1])
            return argv[i + 1];
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

void requireDisplay(int argc, char** argv)
{
    const std::string name = displayName(argc, argv);
    Display* display = name.empty() ? nullptr : XOpenDisplay(name.c_str());
    if (display) {
        XCloseDisplay(display);
        return;
    }
    if (name.empty())
        std::fprintf(stderr, "%s: no X display (DISPLAY is not set); start it in a graphical session\n",
                     programName());
    else
        std::fprintf(stderr, "%s: cannot open the X display '%s'\n", programName(), name.c_str());
    std::exit(1);
}

void watchXConnection()
{
    XSetIOErrorHandler(onLostConnection);
    XErrorHandler previous = XSetErrorHandler(onXError);
    if (previous != onXError)
        watch.previousHandler = previous;
}

bool currentWindowDestroyed()
{
    if (watch.unavailable)
        return false;
    Display* glDisplay = glXGetCurrentDisplay();
    const Window current = glXGetCurrentDrawable();
    if (!glDisplay || current == 0)
        return false;
    if (!watch.display) {
        watch.display = XOpenDisplay(DisplayString(glDisplay));
        if (!watch.display) {
            watch.unavailable = true;
            return false;
        }
    }
    if (current != watch.window) {
        watch.window = current;
        watch.destroyed.erase(current);  // X may hand out the number of a window long gone
        XSelectInput(watch.display, current, StructureNotifyMask);
        XSync(watch.display, False);
    }
    while (XPending(watch.display) > 0) {
        XEvent event;
        XNextEvent(watch.display, &event);
        if (event.type == DestroyNotify)
            watch.destroyed.insert(event.xdestroywindow.window);
    }
    return watch.destroyed.count(current) != 0;
}

}  // namespace platform
