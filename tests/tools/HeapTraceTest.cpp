#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LiveBlock {
    unsigned generation;
    std::string stack;  // the stack's frames as the tracer wrote them
    std::size_t bytes;
};

std::map<std::string, std::string> readStacks(const fs::path& file)
{
    std::map<std::string, std::string> stacks;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        stacks[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space);
    }
    return stacks;
}

std::vector<LiveBlock> readBlocks(const fs::path& file, const std::map<std::string, std::string>& stacks)
{
    std::vector<LiveBlock> blocks;
    std::ifstream in(file);
    unsigned generation = 0;
    std::string stack;
    std::size_t bytes = 0;
    while (in >> generation >> stack >> bytes) {
        const auto found = stacks.find(stack);
        blocks.push_back({generation, found == stacks.end() ? "" : found->second, bytes});
    }
    return blocks;
}

// The live blocks whose stack passes through the named function of the fixture.
std::vector<LiveBlock> madeBy(const std::vector<LiveBlock>& blocks, const std::string& function)
{
    std::vector<LiveBlock> out;
    for (const LiveBlock& b : blocks) {
        if (b.stack.find(":" + function + " ") != std::string::npos ||
            b.stack.compare(b.stack.size() - function.size() - 1, std::string::npos, ":" + function) == 0)
            out.push_back(b);
    }
    return out;
}

std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t got = 0;
        while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            output.append(chunk, got);
        pclose(pipe);
    }
    return output;
}

class HeapTrace : public testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizer's allocator and the tracer both replace malloc";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator and the tracer both replace malloc";
#endif
#endif
        folder = fs::path(testing::TempDir()) / "heap-trace";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string command = "HEAP_TRACE_DIR=" + folder.string() + " LD_PRELOAD=" +
                                    HEAP_TRACE_LIBRARY + " " + HEAP_TRACE_FIXTURE + " 5";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        stacks = readStacks(folder / "stacks");
    }

    fs::path folder;
    std::map<std::string, std::string> stacks;
};

// A block kept for good shows at every later reading with the round that made it; a buffer
// replaced or grown each round shows once, from the latest round, with its latest size; blocks
// made before the first reading are not listed.
TEST_F(HeapTrace, ListsTheBlocksStillAliveWithTheRoundAndTheCallThatMadeThem)
{
    const std::vector<LiveBlock> first = readBlocks(folder / "0.blocks", stacks);
    EXPECT_TRUE(first.empty()) << first.size() << " blocks made before the first reading listed";

    for (unsigned reading = 1; reading <= 5; ++reading) {
        SCOPED_TRACE("reading " + std::to_string(reading));
        const std::vector<LiveBlock> blocks =
            readBlocks(folder / (std::to_string(reading) + ".blocks"), stacks);

        const std::vector<LiveBlock> kept = madeBy(blocks, "keepForGood");
        ASSERT_EQ(kept.size(), reading);
        std::vector<bool> seen(reading + 1, false);
        for (const LiveBlock& b : kept) {
            EXPECT_EQ(b.bytes, 48u);
            ASSERT_GE(b.generation, 1u);
            ASSERT_LE(b.generation, reading);
            seen[b.generation] = true;
        }
        for (unsigned g = 1; g <= reading; ++g)
            EXPECT_TRUE(seen[g]) << "no kept block from round " << g;

        const std::vector<LiveBlock> replaced = madeBy(blocks, "replaceBuffer");
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0].generation, reading);
        EXPECT_EQ(replaced[0].bytes, 1000u);

        const std::vector<LiveBlock> grown = madeBy(blocks, "growBuffer");
        ASSERT_EQ(grown.size(), 1u);
        EXPECT_EQ(grown[0].generation, reading);
        EXPECT_EQ(grown[0].bytes, reading * 3000u);
    }
}

// The totals follow the blocks alive over the whole heap: one more block a round (the kept one),
// and the bytes asked for by the kept blocks and the grown buffer.
TEST_F(HeapTrace, TotalsFollowWhatTheProgramHolds)
{
    std::ifstream in(folder / "totals");
    std::map<std::string, std::vector<std::size_t>> totals;
    std::string reading;
    std::size_t count = 0;
    std::size_t asked = 0;
    std::size_t chunks = 0;
    while (in >> reading >> count >> asked >> chunks)
        totals[reading] = {count, asked, chunks};
    ASSERT_EQ(totals.size(), 6u);
    EXPECT_EQ(totals["5"][0] - totals["1"][0], 4u);
    EXPECT_EQ(totals["5"][1] - totals["1"][1], 4u * 48u + (15000u - 3000u));
    // chunks as the allocator counts them: at least what was asked for
    EXPECT_GE(totals["5"][2], totals["5"][1]);
}

// The report names the call that piles blocks up, first, and leaves the replaced buffers out.
TEST_F(HeapTrace, ReportNamesTheCallThatKeepsBlocks)
{
    const std::string report = run(std::string("python3 ") + HELD_SCRIPT + " " + folder.string() +
                                   " --from 0 2>&1");
    const auto firstStack = report.find("\nstack ");
    ASSERT_NE(firstStack, std::string::npos) << report;
    const auto secondStack = report.find("\nstack ", firstStack + 1);
    const std::string first = report.substr(firstStack, secondStack - firstStack);
    EXPECT_NE(first.find("keepForGood"), std::string::npos) << report;
    EXPECT_NE(first.find("made in 3 of the 3 rounds"), std::string::npos) << report;
    EXPECT_EQ(report.find("replaceBuffer"), std::string::npos) << report;
    EXPECT_EQ(report.find("growBuffer"), std::string::npos) << report;
}

}  // namespace
