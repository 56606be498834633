#include "engine/shared/DataFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch tree with a working directory, an installed prefix, a source and a build folder;
// each case creates the `dat` folders it needs.
class Tree : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/pendulum-datafiles-XXXXXX";
        root = mkdtemp(name);
        for (const char* dir : {"work", "usr/bin", "src", "build/engine", "build-asan/engine"})
            fs::create_directories(root / dir);
    }
    void TearDown() override { fs::remove_all(root); }

    void makeDat(const std::string& under) { fs::create_directories(root / under / "dat"); }
    std::string path(const std::string& relative) const { return (root / relative).string(); }

    datafiles::Search find(const std::string& executable)
    {
        return datafiles::findDataRoot(path("work"), path(executable), path("src"), path("build"));
    }

    fs::path root;
};

TEST_F(Tree, SearchOrder)
{
    struct Case {
        const char* name;
        const char* datUnder[3];  // folders given a dat/ (null ends the list)
        const char* executable;
        bool found;
        const char* root;         // expected root below the scratch tree; "" = working directory
        int tried;
    } cases[] = {
        {"working directory first, names stay relative", {"work", "usr/share/pendulum", "src"},
         "usr/bin/pendulum-demo", true, "", 1},
        {"installed copy beside the executable", {"usr/share/pendulum", "src"},
         "usr/bin/pendulum-demo", true, "usr/share/pendulum", 2},
        {"source tree for a build-tree binary", {"src"}, "build/engine/pendulum-demo", true, "src", 3},
        {"no source tree for a binary outside the build tree", {"src"}, "usr/bin/pendulum-demo",
         false, nullptr, 2},
        {"a sibling build folder is not the build tree", {"src"}, "build-asan/engine/pendulum-demo",
         false, nullptr, 2},
        {"nothing anywhere", {}, "build/engine/pendulum-demo", false, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        SetUp();
        for (const char* under : c.datUnder)
            if (under)
                makeDat(under);
        const datafiles::Search search = find(c.executable);
        EXPECT_EQ(search.found, c.found);
        EXPECT_EQ(static_cast<int>(search.tried.size()), c.tried);
        if (c.found) {
            EXPECT_EQ(search.root, *c.root ? path(c.root) : std::string());
        }
    }
}

TEST_F(Tree, MessageNamesEveryPlaceTried)
{
    const datafiles::Search search = find("build/engine/pendulum-demo");
    ASSERT_FALSE(search.found);
    const std::string message = datafiles::notFoundMessage("pendulum-demo", search);
    EXPECT_EQ(message, "pendulum-demo: cannot find the data folder; tried " + path("work/dat") + ", " +
                           path("build/share/pendulum/dat") + ", " + path("src/dat"));
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST_F(Tree, DataFileFollowsTheFolderFound)
{
    // This test binary lives in the build tree, so away from the project root the source tree's
    // data is found; from a folder with its own dat/ the names stay as written.
    const fs::path before = fs::current_path();
    fs::current_path(root / "work");
    ASSERT_TRUE(datafiles::useDataFolder("test"));
    const std::string sourceDat = std::getenv("PROJECT_SOURCE_DIR") ? std::getenv("PROJECT_SOURCE_DIR") : "";
    EXPECT_EQ(fs::path(datafiles::dataFile("dat/brick.bmp")),
              (fs::path(sourceDat) / "dat/brick.bmp").lexically_normal());
    EXPECT_TRUE(fs::exists(datafiles::dataFile("dat/brick.bmp")));

    makeDat("work");
    ASSERT_TRUE(datafiles::useDataFolder("test"));
    EXPECT_EQ(datafiles::dataFile("dat/brick.bmp"), "dat/brick.bmp");
    fs::current_path(before);
    datafiles::resetDataFolder();
}

}  // namespace
