#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A folder of the test's own under /tmp, made empty and removed with everything in it when the
// object goes away. Files that fixtures write (and links, FIFOs, device nodes) go here, never
// beside the system's own.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "pendulum-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return folder; }
    // path()/name
    std::string operator/(const std::string& name) const { return folder + "/" + name; }

    // The names in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::string folder;
};

// The reading end of a FIFO, open before anything writes to it, so that a writer neither waits
// for a reader nor can hang the test: whatever was written (up to the pipe's 64 kB) is there to
// take once the writer is done, and nothing is there if the writer went elsewhere.
class FifoReader {
public:
    explicit FifoReader(const std::string& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool isOpen() const { return fd >= 0; }
    // Everything written so far.
    std::string take();
    // Stops reading: a writer from now on meets a pipe without a reader.
    void close();

private:
    int fd = -1;
};

// A file's whole contents ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace testsupport
