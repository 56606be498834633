#include "tests/support/E2e.h"

#include <gtest/gtest.h>

namespace {

// Lines whose value depends on the GL implementation are matched by their prefix only.
struct Expected {
    std::string text;
    bool prefixOnly = false;
    bool optional = false;  // driver-dependent lines that may be absent
};

void expectLines(const std::vector<std::string>& actual, const std::vector<Expected>& expected)
{
    size_t a = 0;
    for (const Expected& e : expected) {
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

TEST(Startup, KeyboardNoOpensTheWindowAndQuitEndsCleanly)
{
    e2e::Demo demo;
    ASSERT_TRUE(demo.answer("n")) << "no question box appeared";
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    ASSERT_FALSE(demo.window().empty()) << "no window titled Tytul";
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);

    std::vector<Expected> expected = engineStartLines();
    for (Expected e : std::vector<Expected>{
             {"Scene total objects  --> ", true},
             {"      shadow objects --> ", true},
             {"ARB_multitexture_supported", false, true},
             {"Entering main loop"},
             {"exiting"},
         })
        expected.push_back(e);
    expectLines(demo.lines(), expected);
}

}  // namespace
