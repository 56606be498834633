/*
 * Builds the Debian package once for the whole test binary by running cmake and cpack through the
 * shell, unpacks it with dpkg-deb into a temporary folder, and checks its control data, its files
 * and that its programs start from an empty folder. SetUpTestSuite never aborts: it stores the
 * first failure in problem, and SetUp turns a non-empty problem into a failed assertion for every
 * test. The static paths deb, unpacked and elsewhere are shared by all tests and removed in
 * TearDownTestSuite. The lab and study cases skip themselves when this tree does not build those
 * programs and the package lacks them.
 */
#include "tests/support/E2e.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& s)
{
    // Single quotes keep a path with spaces as one shell word, so /a b becomes '/a b'.
    return "'" + s + "'";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The package, built once for the whole test binary, and unpacked with dpkg-deb -x.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path build = PACKAGE_BUILD_DIR;
        const std::string log = (build.parent_path() / "package-build.log").string();
        // Old packages go first, so the one-package check after the build counts only this build's
        // output.
        for (const fs::path& old : debs(build))
            fs::remove(old);
        // The steps are joined with &&, so a failing configure or build stops cpack from running.
        const std::string steps =
            quoted(CMAKE_PROGRAM) + " -S " + quoted(e2e::projectRoot()) + " -B " + quoted(build) +
            " -DCMAKE_BUILD_TYPE=Release -DPENDULUM_TESTS=OFF -DCMAKE_CXX_COMPILER=" +
            quoted(CXX_COMPILER) + " && " + quoted(CMAKE_PROGRAM) + " --build " + quoted(build) +
            " -j2 && cd " + quoted(build) + " && " + quoted(CPACK_PROGRAM) + " -G DEB";
        // The parentheses send the output of all three steps to one log, whose text becomes the
        // problem on a non-zero status.
        if (std::system(("(" + steps + ") >" + quoted(log) + " 2>&1").c_str()) != 0) {
            problem = "building the package failed:\n" + readFile(log);
            return;
        }
        const std::vector<fs::path> built = debs(build);
        if (built.size() != 1) {
            problem = "expected one pendulum_*.deb in " + build.string();
            return;
        }
        deb = built.front();
        // mkdtemp rewrites the trailing XXXXXX in place, so the templates must be writable arrays
        // rather than string literals.
        char unpackName[] = "/tmp/pendulum-package-XXXXXX";
        char elsewhereName[] = "/tmp/pendulum-elsewhere-XXXXXX";
        unpacked = mkdtemp(unpackName);
        elsewhere = mkdtemp(elsewhereName);
        // A failed unpack is also reported through problem, so each test fails in SetUp instead of
        // reading an empty folder.
        if (std::system(("dpkg-deb -x " + quoted(deb) + " " + quoted(unpacked)).c_str()) != 0)
            problem = "dpkg-deb -x failed on " + deb.string();
    }
    static void TearDownTestSuite()
    {
        // Guards the case where setup returned before it created the folders.
        if (!unpacked.empty())
            fs::remove_all(unpacked);
        if (!elsewhere.empty())
            fs::remove_all(elsewhere);
    }
    // An assertion in SetUp skips the test body, so a failed build shows its log once per test and
    // nothing more.
    void SetUp() override { ASSERT_TRUE(problem.empty()) << problem; }

    static std::vector<fs::path> debs(const fs::path& folder)
    {
        std::vector<fs::path> found;
        std::error_code error;
        // The error_code overload makes a missing build folder yield no entries instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().filename().string().rfind("pendulum_", 0) == 0 &&
                entry.path().extension() == ".deb")
                found.push_back(entry.path());
        return found;
    }
    static std::string program(const std::string& name)
    {
        return (unpacked / "usr/bin" / name).string();
    }
    // Every texture line of a run ends well, and there is at least one, read from the package.
    static void expectTexturesFromThePackage(const std::string& output)
    {
        const std::string dat = (unpacked / "usr/share/pendulum/dat").string();
        EXPECT_NE(output.find("Loading texture " + dat + "/"), std::string::npos) << output;
        // Any "failed !" in the whole output fails the check, not only one on a texture line.
        EXPECT_EQ(output.find("failed !"), std::string::npos) << output;
    }

    static std::string problem;
    static fs::path deb, unpacked, elsewhere;
};

std::string Package::problem;
fs::path Package::deb, Package::unpacked, Package::elsewhere;

TEST_F(Package, HoldsTheProgramsTheirFilesAndDepends)
{
    // Each library name is matched as a substring of the Depends line, so a versioned or suffixed
    // package name still counts.
    const std::string depends = e2e::shell("dpkg-deb -I " + quoted(deb) + " | grep '^ Depends:'");
    for (const char* library : {"libc6", "libstdc++6", "libgl1", "libglut", "libglu1", "libx11-6"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    EXPECT_NE(e2e::shell("dpkg-deb -I " + quoted(deb)).find(" Description: "), std::string::npos);

    std::vector<std::string> files = {
        "usr/bin/pendulum-demo", "usr/share/man/man1/pendulum-demo.1",
        "usr/share/applications/pendulum-demo.desktop",
        "usr/share/icons/hicolor/scalable/apps/pendulum.svg",
    };
    for (const char* data : {"wood.bmp", "ground.bmp", "a.bmp", "brick.bmp", "door.bmp", "dome.bmp",
                             "tow.obj", "tow.mtl"})
        files.push_back(std::string("usr/share/pendulum/dat/") + data);
    for (const char* method : {"heun.toml", "ralston3.toml", "kutta38.toml", "gauss-legendre2.toml", "radau2a.toml",
                               "forest-ruth.toml", "pefrl.toml", "rk4-mistyped.toml"})
        files.push_back(std::string("usr/share/pendulum/methods/") + method);
    for (const char* lesson : {"euler-energy.toml", "halve-h.toml", "stability.toml", "area-cloud.toml",
                               "implicit-euler.toml", "chaos.toml"})
        files.push_back(std::string("usr/share/pendulum/lessons/") + lesson);
    // Both flags are fixed when the test is built and add the optional programs only when this
    // tree builds them.
    if (TREE_BUILDS_LAB)
        for (const char* file : {"usr/bin/pendulum-lab", "usr/share/man/man1/pendulum-lab.1",
                                 "usr/share/applications/pendulum-lab.desktop"})
            files.push_back(file);
    if (TREE_BUILDS_STUDY)
        for (const char* file : {"usr/bin/pendulum-study", "usr/share/man/man1/pendulum-study.1"})
            files.push_back(file);
    for (const std::string& file : files)
        EXPECT_TRUE(fs::is_regular_file(unpacked / file)) << file;
}

TEST_F(Package, DemoRunsFromAnotherFolder)
{
    // The program runs in elsewhere, an empty temporary folder, so every texture it loads must
    // come from the unpacked data.
    e2e::Demo demo(e2e::Program{program("pendulum-demo"), "Tytul"}, elsewhere.string());
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    expectTexturesFromThePackage(demo.output());
    for (const char* texture : {"wood.bmp", "ground.bmp", "a.bmp", "brick.bmp", "door.bmp", "dome.bmp"})
        EXPECT_NE(demo.output().find("/usr/share/pendulum/dat/" + std::string(texture) + " ...OK done."),
                  std::string::npos)
            << texture;
    EXPECT_FALSE(demo.window().empty());
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0) << demo.output();
}

// The lab's case needs nothing but its binary in the package; it runs whenever this tree builds
// the lab, or the package holds it anyway.
TEST_F(Package, LabRunsFromAnotherFolder)
{
    const std::string lab = program("pendulum-lab");
    // The case skips only when the tree does not build the lab and the package has no lab either;
    // if the tree builds it, a missing binary fails below.
    if (!TREE_BUILDS_LAB && !fs::exists(lab))
        GTEST_SKIP() << "this tree does not build pendulum-lab";
    ASSERT_TRUE(fs::exists(lab)) << "pendulum-lab is built but not in the package";
    // A lesson named as the package holds it, found beside the package's data.
    e2e::Demo run(e2e::Program{lab, "Pendulum lab", {"--experiment", "lessons/chaos.toml"}}, elsewhere.string());
    // The lab keeps the engine's start-up report off its console, so it cannot show where its
    // textures came from: the folder it runs in has no dat/ and the unpacked binary lies in no
    // build folder, so the package's data is the only data it can find, and without data it
    // would say so and end with status 1 before any window (without the lesson, with status 2).
    ASSERT_FALSE(run.window().empty()) << run.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.key("X");
    ASSERT_TRUE(run.waitFor(".toml\n")) << run.output();
    const std::string out = run.output();
    // The path runs from just after "Wrote " up to and including ".toml": "Wrote /t/run.toml\n"
    // gives "/t/run.toml".
    const size_t at = out.find("Wrote ") + 6;
    std::ifstream written(out.substr(at, out.find(".toml\n", at) + 5 - at));
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_NE(text.str().find("\ndrive = true "), std::string::npos) << "the lesson's setup: " << text.str();
    run.key("q");
    EXPECT_EQ(run.wait(), 0) << run.output();
}

TEST_F(Package, StudyToolRunsFromAnotherFolder)
{
    const std::string study = program("pendulum-study");
    if (!TREE_BUILDS_STUDY && !fs::exists(study))
        GTEST_SKIP() << "this tree does not build pendulum-study";
    ASSERT_TRUE(fs::exists(study)) << "pendulum-study is built but not in the package";
    // The shell prints the exit status after the program's output, so one string carries both.
    const std::string out = e2e::shell("cd " + quoted(elsewhere.string()) + " && " + quoted(study) +
                                       " --version 2>&1; echo \"status $?\"");
    // Requires some output beyond the status line, and the last status line must read 0.
    EXPECT_GT(out.size(), std::string("status 0\n").size()) << out;
    EXPECT_EQ(out.substr(out.rfind("status ")), "status 0\n") << out;
}

}  // namespace
