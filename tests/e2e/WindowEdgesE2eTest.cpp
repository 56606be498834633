#include "tests/support/E2e.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(WindowEdges, WindowDestroyedFromOutsideEndsTheProcess)
{
    // In the normal window, and in the full-screen window that g gives on this server.
    for (const char* keys : {"", "g"}) {
        SCOPED_TRACE(std::string("keys before: '") + keys + "'");
        e2e::Demo demo;
        ASSERT_TRUE(demo.answer("n")) << demo.output();
        ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
        const std::string id = demo.window();
        ASSERT_FALSE(id.empty());
        if (*keys)
            demo.key(keys);
        std::this_thread::sleep_for(500ms);
        e2e::shell("xdotool windowclose " + id + " 2>/dev/null");
        EXPECT_EQ(demo.wait(2s), 0) << demo.output();
        EXPECT_NE(demo.output().find("the window was closed; exiting\n"), std::string::npos);
        EXPECT_EQ(demo.output().find("X Error"), std::string::npos) << demo.output();
    }
}

TEST(WindowEdges, AfterGameModeFailedGSwitchesTheWindowWithoutAskingAgain)
{
    // This server cannot switch modes: Yes gives a full-screen window, and each g from then on
    // switches it between the normal window and full screen.
    e2e::Demo demo;
    ASSERT_TRUE(demo.answer("y")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    const std::string id = demo.window();
    ASSERT_FALSE(id.empty());
    std::this_thread::sleep_for(700ms);
    ASSERT_EQ(e2e::windowSize(id), e2e::screenSize());
    for (const std::string& expected : {std::string("600x600"), e2e::screenSize(), std::string("600x600")}) {
        demo.key("g");
        std::this_thread::sleep_for(700ms);
        EXPECT_EQ(e2e::windowSize(id), expected);
    }
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);
    EXPECT_EQ(occurrences(demo.output(), "failed to change screen settings"), 1u) << demo.output();
    EXPECT_EQ(occurrences(demo.output(), "not available on this display"), 1u) << demo.output();
}

TEST(WindowEdges, NoDisplaySaysSoInOneLineWithoutAsking)
{
    const std::string out = e2e::shell("cd /tmp && env -u DISPLAY " + e2e::demoBinary() +
                                       " </dev/null 2>&1; echo \"status $?\"");
    EXPECT_EQ(out,
              "pendulum-demo: no X display (DISPLAY is not set); start it in a graphical session\n"
              "status 1\n");
    const std::string named = e2e::shell("cd /tmp && DISPLAY=:4711 " + e2e::demoBinary() +
                                         " </dev/null 2>&1; echo \"status $?\"");
    EXPECT_EQ(named, "pendulum-demo: cannot open the X display ':4711'\nstatus 1\n");
}

// An X server of the test's own, which it can take away under the running demo.
class PrivateServer {
public:
    PrivateServer()
    {
        // A display number no other server on this machine holds.
        for (int number = 300 + getpid() % 200; number < 1000 && name.empty(); number += 7) {
            const std::string candidate = ":" + std::to_string(number);
            if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
                continue;
            pid = fork();
            if (pid == 0) {
                // -noreset: the server would otherwise reset when the readiness probe below
                // disconnects, and a demo connecting in that moment finds no display
                execlp("Xvfb", "Xvfb", candidate.c_str(), "-screen", "0", "800x700x24", "-nolisten",
                       "tcp", "-noreset", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {  // up to 10 s for it to take connections
                if (waitpid(pid, nullptr, WNOHANG) == pid) {
                    pid = -1;  // it gave up, the number was taken after all
                    break;
                }
                const std::string probe =
                    "DISPLAY=" + candidate + " xdotool getdisplaygeometry >/dev/null 2>&1";
                if (std::system(probe.c_str()) == 0) {
                    name = candidate;
                    break;
                }
                std::this_thread::sleep_for(100ms);
            }
            if (name.empty())
                stop();
        }
    }
    ~PrivateServer() { stop(); }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    std::string name;

private:
    pid_t pid = -1;
};

TEST(WindowEdges, LostConnectionEndsTheProcessWithOneLine)
{
    PrivateServer server;
    ASSERT_FALSE(server.name.empty());
    const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", server.name.c_str(), 1);
    {
        e2e::Demo demo;
        const bool answered = demo.answer("n");
        const bool running = answered && demo.waitFor("Entering main loop\n");
        std::this_thread::sleep_for(500ms);
        server.stop();
        const int status = demo.wait(5s);
        setenv("DISPLAY", previous.c_str(), 1);
        ASSERT_TRUE(running) << demo.output();
        EXPECT_EQ(status, 1) << demo.output();
        const std::string out = demo.output();
        const std::string tail = out.substr(out.find("Entering main loop\n") + 19);
        EXPECT_EQ(tail, "pendulum-demo: lost the connection to the X display\n");
    }
    setenv("DISPLAY", previous.c_str(), 1);
}

}  // namespace
