/*
 * Runs the data generator, whose path DATAGEN_PATH comes from the build, into a fresh temporary
 * folder. It checks that exactly eight named files appear and that each matches its copy under
 * dat/ byte for byte. It also checks that the generator exits nonzero without an output directory
 * argument.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed data files are exactly what the generator writes, so they can always be rebuilt
// from source and no hand edit goes unnoticed.
TEST(Datagen, ReproducesTheCommittedDataFilesByteForByte)
{
    const fs::path out = fs::path(testing::TempDir()) / "datagen-output";
    // Clearing the folder first keeps files from an earlier run from being counted as written.
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string command = std::string(DATAGEN_PATH) + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::string> expected = {"wood.bmp", "a.bmp",   "brick.bmp", "door.bmp",
                                            "ground.bmp", "dome.bmp", "tow.obj", "tow.mtl"};
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);

    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const std::string fresh = contents(out / name);
        // dat/ is resolved against the working directory. contents returns "" for a missing file,
        // hence the emptiness check.
        const std::string committed = contents(fs::path("dat") / name);
        ASSERT_FALSE(committed.empty()) << "dat/" << name << " is missing";
        ASSERT_EQ(fresh.size(), committed.size());
        size_t first = 0;
        // The sizes are already equal here, so indexing committed stays in range; the first
        // differing offset goes into the failure message.
        while (first < fresh.size() && fresh[first] == committed[first])
            ++first;
        EXPECT_EQ(first, fresh.size()) << "first difference at byte " << first;
    }
}

TEST(Datagen, RefusesAMissingOutputDirectoryArgument)
{
    // With no argument at all, any nonzero status passes; stderr is discarded.
    const std::string command = std::string(DATAGEN_PATH) + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
