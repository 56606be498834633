#include "tests/support/E2e.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A copy of the data directory in a fresh working directory, for breaking one file.
class DataCopy {
public:
    DataCopy()
    {
        char name[] = "/tmp/pendulum-data-XXXXXX";
        root = mkdtemp(name);
        fs::copy(fs::path(e2e::projectRoot()) / "dat", root / "dat");
    }
    ~DataCopy() { fs::remove_all(root); }
    fs::path root;
};

TEST(DataFiles, MissingTextureIsReportedAndTheDemoRunsWithoutIt)
{
    DataCopy data;
    fs::remove(data.root / "dat" / "wood.bmp");
    e2e::Demo demo(data.root.string());
    ASSERT_TRUE(demo.answer("n")) << demo.output();
    ASSERT_TRUE(demo.waitFor("Entering main loop\n")) << demo.output();
    EXPECT_NE(demo.output().find("Loading texture dat/wood.bmp ...failed !\n"), std::string::npos);
    EXPECT_NE(demo.output().find("Loading texture dat/a.bmp ...OK done."), std::string::npos);
    EXPECT_FALSE(demo.window().empty());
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
    EXPECT_EQ(demo.wait(), 1);
    EXPECT_NE(demo.output().find("glmReadOBJ() failed: can't open data file \"dat/tow.obj\"."),
              std::string::npos)
        << demo.output();
    EXPECT_EQ(demo.output().find("Entering main loop"), std::string::npos);
}

}  // namespace
