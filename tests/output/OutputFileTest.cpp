#include "output/OutputFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::FifoReader;
using testsupport::readFile;
using testsupport::ScratchFolder;

// A character device in the scratch folder with the numbers of one of the system's (/dev/full,
// /dev/null), so that a fault replaces only the copy. Needs the right to make device nodes.
bool copyDevice(const std::string& system, const std::string& copy)
{
    struct stat info {};
    return stat(system.c_str(), &info) == 0 && mknod(copy.c_str(), S_IFCHR | 0666, info.st_rdev) == 0;
}

bool isCharacterDevice(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string writeText(const std::string& path, const std::string& text)
{
    return writeOutputText(path, text);
}

TEST(OutputFile, ARegularFileIsReplacedWholeAndKeepsItsPermissions)
{
    ScratchFolder dir("output-file");
    const std::string path = dir / "table.csv";
    EXPECT_EQ(writeText(path, "a,b\n"), "");
    EXPECT_EQ(readFile(path), "a,b\n");
    // a new file gets the usual permissions, not mkstemp's private ones
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(path) & 0777, 0666 & ~mask);

    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(writeText(path, "c,d\n"), "");
    EXPECT_EQ(readFile(path), "c,d\n");
    EXPECT_EQ(modeOf(path) & 07777, 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table.csv"});
}

TEST(OutputFile, AWriterThatGivesUpLeavesTheOldFileAndNoTemporary)
{
    ScratchFolder dir("output-file");
    const std::string path = dir / "old.csv";
    std::ofstream(path) << "previous\n";
    const std::string error = writeOutputFile(path, [](std::FILE* out, std::string& reason) {
        std::fputs("half a table", out);
        reason = "gave up";
        return false;
    });
    EXPECT_EQ(error, "cannot write " + path + ": gave up");
    EXPECT_EQ(readFile(path), "previous\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"old.csv"});
}

TEST(OutputFile, PathsThatCannotBeWrittenSayWhyInOneLine)
{
    ScratchFolder dir("output-file");
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {{"a folder that is not there", dir / "missing/out.csv"},
                 {"a folder in the way", dir / "folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = writeText(c.path, "x\n");
        EXPECT_EQ(error.rfind("cannot write " + c.path + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"folder"});
}

// A symbolic link is followed: the file it leads to gets the text (through a temporary file in
// the target's folder), the link stays a link. A link to a file not there yet makes it.
TEST(OutputFile, ALinkIsFollowedNotReplaced)
{
    ScratchFolder dir("output-file");
    ASSERT_EQ(mkdir((dir / "data").c_str(), 0755), 0);
    std::ofstream(dir / "data/real.csv") << "old\n";
    ASSERT_EQ(symlink("data/real.csv", (dir / "link.csv").c_str()), 0);
    ASSERT_EQ(symlink("link.csv", (dir / "link-to-link.csv").c_str()), 0);
    ASSERT_EQ(symlink("data/new.csv", (dir / "dangling.csv").c_str()), 0);

    EXPECT_EQ(writeText(dir / "link-to-link.csv", "new\n"), "");
    EXPECT_EQ(readFile(dir / "data/real.csv"), "new\n");
    EXPECT_EQ(writeText(dir / "dangling.csv", "made\n"), "");
    EXPECT_EQ(readFile(dir / "data/new.csv"), "made\n");

    for (const char* link : {"link.csv", "link-to-link.csv", "dangling.csv"}) {
        struct stat info {};
        ASSERT_EQ(lstat((dir / link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    }
    // no temporary file left in either folder
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling.csv", "data", "link-to-link.csv", "link.csv"}));
    EXPECT_EQ(namesIn(dir / "data"), (std::vector<std::string>{"new.csv", "real.csv"}));
}

// What is not a regular file is written as it is and never replaced: a device that takes
// everything, a device that is full (the write fails, and says so), a FIFO with a reader.
TEST(OutputFile, DevicesAndFifosAreWrittenDirectlyNeverReplaced)
{
    ScratchFolder dir("output-file");
    if (!copyDevice("/dev/null", dir / "null") || !copyDevice("/dev/full", dir / "full"))
        GTEST_SKIP() << "cannot make device nodes here (not root?)";

    EXPECT_EQ(writeText(dir / "null", "a,b\n"), "");
    EXPECT_TRUE(isCharacterDevice(dir / "null"));

    const std::string full = writeText(dir / "full", "a,b\n");
    EXPECT_EQ(full, "cannot write " + (dir / "full") + ": No space left on device");
    EXPECT_TRUE(isCharacterDevice(dir / "full"));

    // a longer text than stdio's buffer fails as well, on the way rather than at the end
    const std::string large = writeText(dir / "full", std::string(100000, 'x'));
    EXPECT_EQ(large, "cannot write " + (dir / "full") + ": No space left on device");
    EXPECT_TRUE(isCharacterDevice(dir / "full"));

    // through a link to the device: the device is written, the link stays
    ASSERT_EQ(symlink((dir / "full").c_str(), (dir / "to-full").c_str()), 0);
    EXPECT_NE(writeText(dir / "to-full", "a\n"), "");
    EXPECT_TRUE(isCharacterDevice(dir / "full"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"full", "null", "to-full"}));
}

TEST(OutputFile, AFifoIsWrittenToItsReader)
{
    ScratchFolder dir("output-file");
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(writeText(fifo, "t,theta\n0,1\n"), "");
    EXPECT_EQ(reader.take(), "t,theta\n0,1\n");
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pipe"});
}

// A reader that went away is a write error (EPIPE once SIGPIPE is ignored, as the programs do).
TEST(OutputFile, AClosedPipeIsAWriteError)
{
    ScratchFolder dir("output-file");
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader is there while the writer opens, and gone before anything is written.
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.isOpen());
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
    OutputFile out(fifo);
    ASSERT_TRUE(out.open()) << out.error();
    reader.close();
    std::fputs("t,theta\n", out.stream());
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.error(), "cannot write " + fifo + ": Broken pipe");
    sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
