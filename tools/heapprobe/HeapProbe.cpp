// A probe of the heap, preloaded into a program (LD_PRELOAD) by tools/soak.sh: it answers each
// line written to a FIFO with the bytes the program's allocator has handed out and not yet taken
// back, so that a long run can be judged by what the program holds rather than by its resident
// pages, which wander with the allocator's high-water mark and with the load on the machine.
//
// Why a preloaded probe and not a report built into the programs: the demonstration behaves and
// prints exactly as it does without it, the lab needs no hook that only a test uses, and the probe
// sees every thread's allocations (the GL driver's threads allocate from arenas of their own;
// mallinfo2 sums all arenas). Why a FIFO and a thread of its own rather than a signal: mallinfo2
// takes the arenas' locks, which a signal handler may not do, and the program's own signal
// handling stays untouched.
//
// Environment:
//   HEAP_PROBE_FIFO  the FIFO to read requests from, one line each (made by the caller):
//                      <request> [leak]
//   HEAP_PROBE_OUT   the file each answer is appended to, one line:
//                      <request> <in use> <in use in the arenas> <in use in mappings> <free in the arenas>
//                    in bytes; <in use> is the sum of the two before it
//   HEAP_PROBE_LEAK  optional: bytes allocated, written and never freed before the answer to each
//                    request marked "leak", a planted leak that shows the soak's verdict fails
//                    on one
//   HEAP_PROBE_DETAIL optional: a folder where each answer's arenas are also described one by
//                    one (malloc_info), in <request>.xml, to find where a figure comes from
// Without both paths the probe does nothing.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

struct Probe {
    const char* fifo = nullptr;
    const char* out = nullptr;
    const char* detail = nullptr;
    std::size_t leakBytes = 0;
    void* planted = nullptr;  // the last block of the planted leak
};
Probe probe;

// The request's first word, letters, digits, '.', '-' and '_' only, so that the answer is one line
// of whitespace-separated fields whatever was written.
void requestWord(const char* text, std::size_t length, char* word, std::size_t size)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < length && n + 1 < size; ++i) {
        const char c = text[i];
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '_';
        if (!plain)
            break;
        word[n++] = c;
    }
    if (n == 0)
        word[n++] = '-';
    word[n] = '\0';
}

bool writeAll(int fd, const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0)
            return false;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Whether the words after the request's first one include "leak".
bool asksForLeak(const char* text, std::size_t length)
{
    static const char mark[] = " leak";
    const std::size_t markLength = sizeof mark - 1;
    for (std::size_t i = 0; i + markLength <= length; ++i) {
        if (std::memcmp(text + i, mark, markLength) == 0)
            return true;
    }
    return false;
}

void answer(const char* request, std::size_t length)
{
    if (probe.leakBytes >= sizeof(void*) && asksForLeak(request, length)) {
        // Held and never freed, like a list that only grows: each block starts with a link to
        // the one before it.
        void* block = std::malloc(probe.leakBytes);
        if (block != nullptr) {
            std::memset(block, 0x5a, probe.leakBytes);
            std::memcpy(block, &probe.planted, sizeof probe.planted);
            probe.planted = block;
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    char word[64];
    requestWord(request, length, word, sizeof word);
    char line[256];
    const int n = std::snprintf(line, sizeof line, "%s %zu %zu %zu %zu\n", word,
                                heap.uordblks + heap.hblkhd, heap.uordblks, heap.hblkhd,
                                heap.fordblks);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof line)
        return;
    if (probe.detail != nullptr) {
        char path[512];
        const int length = std::snprintf(path, sizeof path, "%s/%s.xml", probe.detail, word);
        if (length > 0 && static_cast<std::size_t>(length) < sizeof path) {
            if (FILE* file = std::fopen(path, "w")) {
                malloc_info(0, file);
                std::fclose(file);
            }
        }
    }
    const int fd = open(probe.out, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    writeAll(fd, line, static_cast<std::size_t>(n));
    close(fd);
}

void* serve(void*)
{
    for (;;) {
        // blocks until a writer opens the FIFO; the request ends when the writer closes it
        const int fd = open(probe.fifo, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        char request[64];
        std::size_t length = 0;
        for (;;) {
            char scratch[64];
            const ssize_t got = read(fd, scratch, sizeof scratch);
            if (got <= 0)
                break;
            for (ssize_t i = 0; i < got && length < sizeof request; ++i)
                request[length++] = scratch[i];
        }
        close(fd);
        answer(request, length);
    }
}

__attribute__((constructor)) void startProbe()
{
    probe.fifo = std::getenv("HEAP_PROBE_FIFO");
    probe.out = std::getenv("HEAP_PROBE_OUT");
    if (probe.fifo == nullptr || probe.out == nullptr || *probe.fifo == '\0' || *probe.out == '\0')
        return;
    probe.detail = std::getenv("HEAP_PROBE_DETAIL");
    if (const char* leak = std::getenv("HEAP_PROBE_LEAK"))
        probe.leakBytes = std::strtoul(leak, nullptr, 10);
    // Children the program starts get no probe of their own: they would read the same FIFO.
    unsetenv("LD_PRELOAD");
    pthread_t thread;
    if (pthread_create(&thread, nullptr, serve, nullptr) == 0)
        pthread_detach(thread);
}

}  // namespace
