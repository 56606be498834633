/*
 * Runs the glyph baker, whose path GLYPHBAKE_PATH comes from the build, into a fresh temporary
 * folder and compares its single output, lab-glyphs.bin, byte for byte with the copy under dat/. A
 * second test pins its exit codes: 2 when no output directory is given, and 1 for a face file or
 * output folder that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed glyphs are exactly what the baker makes of the system's DejaVu Sans, so they can
// always be made again and no hand edit goes unnoticed.
TEST(GlyphBake, ReproducesTheCommittedGlyphsByteForByte)
{
    const fs::path out = fs::path(testing::TempDir()) / "glyphbake-output";
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string command = std::string(GLYPHBAKE_PATH) + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string fresh = contents(out / "lab-glyphs.bin");
    // contents returns "" when the file is absent, which the next assertion reports as missing.
    const std::string committed = contents(fs::path("dat") / "lab-glyphs.bin");
    ASSERT_FALSE(committed.empty()) << "dat/lab-glyphs.bin is missing";
    ASSERT_EQ(fresh.size(), committed.size());
    size_t first = 0;
    while (first < fresh.size() && fresh[first] == committed[first])
        ++first;
    EXPECT_EQ(first, fresh.size()) << "first difference at byte " << first;
}

TEST(GlyphBake, RefusesAMissingFaceOrOutputDirectory)
{
    const std::string baker = GLYPHBAKE_PATH;
    // std::system returns a wait status, so WEXITSTATUS is needed to get the exit code; without it
    // an exit of 2 reads as 512 on Linux.
    EXPECT_EQ(WEXITSTATUS(std::system((baker + " 2>/dev/null").c_str())), 2) << "no output directory";
    const fs::path out = fs::path(testing::TempDir()) / "glyphbake-refused";
    fs::create_directories(out);
    // The second argument is the face file. A path that doesn't exist must exit with 1 and leave
    // no output behind.
    EXPECT_EQ(WEXITSTATUS(std::system((baker + " " + out.string() + " /no/such/face.ttf 2>/dev/null").c_str())), 1);
    EXPECT_FALSE(fs::exists(out / "lab-glyphs.bin")) << "nothing written";
    // A nonexistent output folder must also exit with 1.
    EXPECT_EQ(WEXITSTATUS(std::system((baker + " /no/such/folder 2>/dev/null").c_str())), 1);
}

}  // namespace
