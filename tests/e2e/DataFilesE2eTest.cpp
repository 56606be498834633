/*
 * Runs the demo binary end to end through e2e::Demo in a chosen working directory and checks how
 * it handles its data files. A missing or truncated texture is logged as failed, and the demo
 * still reaches its main loop and exits 0 on "q". A missing mesh ends the run with status 1 before
 * the loop. Started from an unrelated folder, the binary logs absolute paths into the project's
 * dat folder. A copied binary with no data folder anywhere prints one line and exits 1. DataCopy
 * gives each test its own copy of dat to break, inside a temporary folder that is removed
 * afterwards.
 */
#include "tests/support/E2e.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A copy of the data directory in a fresh working directory, for breaking one file.
class DataCopy {
public:
    // mkdtemp fills in the XXXXXX of a writable array and creates the folder, so name must not be
    // a string literal pointer.
    DataCopy()
    {
        char name[] = "/tmp/pendulum-data-XXXXXX";
        root = mkdtemp(name);
        fs::copy(fs::path(e2e::projectRoot()) / "dat", root / "dat");
    }
    // Removes the whole temporary tree, including the copied dat, when the test ends.
    ~DataCopy() { fs::remove_all(root); }
    fs::path root;
};

TEST(DataFiles, MissingTextureIsReportedAndTheDemoRunsWithoutIt)
{
    DataCopy data;
    // The other textures still load. Log paths are relative ("dat/…") because the working folder
    // holds dat.
    fs::remove(data.root / "dat" / "wood.bmp");
    e2e::Demo demo(data.root.string());
    // Each run starts by sending "n". ASSERT stops the test and shows the output so far if that
    // fails.
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    EXPECT_NE(demo.output().find("Loading texture dat/wood.bmp ...failed !\n"), std::string::npos);
    EXPECT_NE(demo.output().find("Loading texture dat/a.bmp ...OK done."), std::string::npos);
    // A window still appears even though one texture failed.
    EXPECT_FALSE(demo.window().empty());
    // "q" quits from the main loop, and the process must exit with 0.
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);
}

TEST(DataFiles, BrokenTextureFailsCleanly)
{
    DataCopy data;
    fs::resize_file(data.root / "dat" / "ground.bmp", 60);  // headers, no pixels
    e2e::Demo demo(data.root.string());
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    EXPECT_NE(demo.output().find("Loading texture dat/ground.bmp ...failed !\n"), std::string::npos);
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);
}

TEST(DataFiles, MissingMeshEndsTheProgramWithStatusOne)
{
    DataCopy data;
    fs::remove(data.root / "dat" / "tow.obj");
    e2e::Demo demo(data.root.string());
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    // No wait for the main loop here: the process ends by itself with status 1, and its message
    // names the missing mesh by relative path.
    EXPECT_EQ(demo.wait(), 1);
    EXPECT_NE(demo.output().find("glmReadOBJ() failed: can't open data file \"dat/tow.obj\"."),
              std::string::npos)
        << demo.output();
    // The failure happens before the main loop starts.
    EXPECT_EQ(demo.output().find("Entering main loop"), std::string::npos);
}

TEST(DataFiles, BuildTreeBinaryFindsTheSourceDataFromAnotherFolder)
{
    // This folder is empty and has no dat, so the binary must find the project's own data.
    char name[] = "/tmp/pendulum-elsewhere-XXXXXX";
    const fs::path elsewhere = mkdtemp(name);
    e2e::Demo demo(elsewhere.string());
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    // Log paths are absolute, so they are compared against the canonical path of the project's dat
    // folder.
    const std::string dat = fs::canonical(fs::path(e2e::projectRoot()) / "dat").string();
    for (const char* file : {"wood.bmp", "ground.bmp", "a.bmp", "brick.bmp", "door.bmp", "dome.bmp"})
        EXPECT_NE(demo.output().find("Loading texture " + dat + "/" + file + " ...OK done."),
                  std::string::npos)
            << file << "\n" << demo.output();
    // No texture may fail when the data is found this way.
    EXPECT_EQ(demo.output().find("failed !"), std::string::npos);
    demo.key("q");
    EXPECT_EQ(demo.wait(), 0);
    fs::remove_all(elsewhere);
}

TEST(DataFiles, NoDataFolderAnywhereIsOneLineBeforeAnyWindow)
{
    // A copy of the binary outside the build tree, started where there is no dat/ either.
    DataCopy scratch;
    // DataCopy serves only as a scratch folder, so its dat is removed and the binary is copied
    // into bin below it.
    fs::remove_all(scratch.root / "dat");
    fs::create_directories(scratch.root / "bin");
    fs::copy_file(e2e::demoBinary(), scratch.root / "bin" / "pendulum-demo");
    // Input comes from /dev/null and stderr is merged into stdout. The exit status is echoed, so
    // one string captures everything.
    const std::string out = e2e::shell("cd " + scratch.root.string() + " && bin/pendulum-demo " +
                                       "</dev/null 2>&1; echo \"status $?\"");
    const std::string root = scratch.root.string();
    // The whole output is the single line naming both places tried, both under the scratch folder,
    // followed by status 1. Nothing else is printed before the binary gives up.
    EXPECT_EQ(out, "pendulum-demo: cannot find the data folder; tried " + root + "/dat, " + root +
                       "/share/pendulum/dat\nstatus 1\n");
}

}  // namespace
