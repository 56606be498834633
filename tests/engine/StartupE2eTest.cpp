/*
 * Runs the built demo as a separate process through e2e::Demo. It answers the start-up question
 * box with "n", waits for the main loop, checks that a window opened, quits with "q" and compares
 * every line of standard output with an expected list. Lines whose text depends on the OpenGL
 * driver are matched by prefix, and lines a driver may not print are optional. The expected list
 * is the engine's start-up lines, then the scene build in construction order, then the exit line.
 */
#include "tests/support/E2e.h"

#include <gtest/gtest.h>

namespace {

// Lines whose value depends on the GL implementation are matched by their prefix only.
struct Expected {
    std::string text;
    // When set, the actual line need only start with text, as with the vendor and version lines.
    bool prefixOnly = false;
    bool optional = false;  // driver-dependent lines that may be absent
};

// Walks both lists together. A matching entry consumes one actual line, an optional entry that
// does not match is skipped without consuming one, and any other mismatch reports the 1-based
// actual line and stops. For example, if the driver does not print the GL_ARB_vertex_shader line,
// that entry is skipped and "Creating Scene Manager" is compared with the same actual line.
void expectLines(const std::vector<std::string>& actual, const std::vector<Expected>& expected)
{
    size_t a = 0;
    for (const Expected& e : expected) {
        // rfind with position 0 can only match at the start of the line, so this is a starts-with
        // test.
        const bool matches = a < actual.size() &&
            (e.prefixOnly ? actual[a].rfind(e.text, 0) == 0 : actual[a] == e.text);
        if (matches) {
            ++a;
        } else if (!e.optional) {
            ADD_FAILURE() << "line " << a + 1 << ": expected \"" << e.text << "\", got \""
                          << (a < actual.size() ? actual[a] : "<end of output>") << "\"";
            return;
        }
    }
    // Output left over after every expected entry has matched also fails.
    EXPECT_EQ(a, actual.size()) << "unexpected further output: " << actual[a];
}

std::vector<Expected> engineStartLines()
{
    return {
        {"Initializing Engine"},
        {"   Lib version : 0.1b"},
        {"Initializing OpoenGL"},
        {"   Vendor info: ", true},
        {"   Renderer info: ", true},
        {"   OpenGL version: ", true},
        {"   GLU version: ", true},
        {"   GLU extensions: ", true},
        {"   multisample antialiasing not supported."},
        {"   GL_ARB_vertex_shader - supported", false, true},
        {"Creating Scene Manager"},
        {"Creating help"},
    };
}

// What the assembled scene prints while it is built, in construction order.
std::vector<Expected> sceneLines()
{
    // Every entry here must match exactly except the multitexture report, which a driver may omit.
    // Texture sizes and shadow-plane coordinates are part of the match, so changing an asset or a
    // plane position means changing this list.
    return {
        {"Creating scene object"},  // the pendulum
        {"Creating scene object"},  // its graph
        {"Creating control object"},
        {"Adding control object to scene"},
        {"Creating scene object"},
        {"Loading texture dat/wood.bmp ...OK done. Image size (256 x 256)"},
        {"Adding object to scene"},
        {"Creating scene object"},
        {"Loading texture dat/a.bmp ...OK done. Image size (256 x 256)"},
        {"Adding object to scene"},
        {"Creating scene object"},
        {"Loading texture dat/brick.bmp ...OK done. Image size (256 x 256)"},
        {"Loading texture dat/door.bmp ...OK done. Image size (128 x 256)"},
        {"Adding object to scene"},
        {"Creating scene object"},
        {"Loading texture dat/ground.bmp ...OK done. Image size (256 x 256)"},
        {"Adding object to scene"},
        {"Adding object to scene"},  // the pendulum joins after the floor
        {"Creating scene object"},
        {"Loading texture dat/dome.bmp ...OK done. Image size (512 x 256)"},
        {"Adding object to scene"},
        {"Creating scene object"},  // the platform
        {"Creating scene object"},  // its mesh
        {"Loading mesh file dat/tow.obj ...done"},
        {"Adding object to scene"},
        {"Adding shadow plane. Point: [  0.00, -4.95,  0.00] Normal: [ 0.00,-1.00, 0.00]"},
        {"Adding shadow plane. Point: [  0.00,  0.00,-25.95] Normal: [ 0.00, 0.00,-1.00]"},
        {"Adding shadow plane. Point: [-25.95,  0.00,  0.00] Normal: [-1.00, 0.00, 0.00]"},
        {"Adding shadow plane. Point: [ 25.95,  0.00,  0.00] Normal: [ 1.00, 0.00, 0.00]"},
        {"Scene total objects  --> 7"},
        {"      shadow objects --> 2"},
        {"ARB_multitexture_supported", false, true},
        {"Entering main loop"},
    };
}

TEST(Startup, KeyboardNoBuildsTheSceneAndQuitEndsCleanly)
{
    e2e::Demo demo;
    ASSERT_TRUE(demo.answer("n")) << "no question box; output so far:\n" << demo.output();
    // Waiting for the main-loop line means the scene is built and the window exists before the
    // window check and the quit key.
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    ASSERT_FALSE(demo.window().empty()) << "no window titled Tytul";
    demo.key("q");
    // Exit status 0 after "q", together with "exiting" as the last printed line, shows that the
    // quit path ends the process normally.
    EXPECT_EQ(demo.wait(), 0);

    std::vector<Expected> expected = engineStartLines();
    for (const Expected& e : sceneLines())
        expected.push_back(e);
    expected.push_back({"exiting"});
    expectLines(demo.lines(), expected);
}

}  // namespace
