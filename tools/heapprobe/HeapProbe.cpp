// A probe of the heap, preloaded into a program (LD_PRELOAD) by tools/soak.sh: it answers each
// line written to a FIFO with the bytes the program's allocator has handed out and not yet taken
// back, so that a long run can be judged by what the program holds rather than by its resident
// pages, which wander with the allocator's high-water mark and with the load on the machine.
//
// The heap is read on the program's own thread right after it has shown the second frame that
// follows the request: between two frames nothing is half built, and by then the program has
// handled every input sent before the request, however far a busy machine had put it behind.
// The probe sees those frames by wrapping glXSwapBuffers.
//
// Why a preloaded probe and not a report built into the programs: the demonstration behaves and
// prints exactly as it does without it, the lab needs no hook that only a test uses, and the probe
// sees every thread's allocations (the GL driver's threads allocate from arenas of their own;
// mallinfo2 sums all arenas). Why a FIFO read by a thread of its own rather than a signal: the
// program's own signal handling stays untouched, and nothing runs in a signal handler.
//
// Environment:
//   HEAP_PROBE_FIFO   the FIFO to read requests from, one line each (made by the caller):
//                       <request> [leak]
//   HEAP_PROBE_OUT    the file each answer is appended to, one line:
//                       <request> <in use> <small blocks in use> <large blocks in use> <free>
//                       <large blocks> <X's event queue>
//                     in bytes but the sixth, a count: <in use> is the sum of the next two, large
//                     blocks are those the allocator maps one by one, <free> lies in its arenas;
//                     the last is the part of the small blocks that libX11 holds for its queue of
//                     events, the pending ones and the entries it keeps for reuse (it never frees
//                     one: the memory is the longest queue seen so far, which a slow frame on a busy
//                     machine raises once)
//   HEAP_PROBE_LEAK   optional: bytes allocated, written and never freed on the program's thread
//                     before the answer to each request marked "leak", a planted leak that shows
//                     the soak's verdict fails on one
//   HEAP_PROBE_DETAIL optional: a folder where each answer's arenas are also described one by
//                     one (malloc_info), in <request>.xml, to find where a figure comes from
// Without both paths the probe does nothing but pass the frames on. When the heap tracer
// (tools/heaptrace) is preloaded beside it, each reading also marks the tracer's live blocks.
#include <X11/Xlibint.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace {

// Frames shown after a request's arrival before the heap is read: the first may have begun before
// the request and before the last inputs arrived.
constexpr unsigned long framesToWait = 2;

struct Probe {
    const char* fifo = nullptr;
    const char* out = nullptr;
    const char* detail = nullptr;
    std::size_t leakBytes = 0;
    void* planted = nullptr;  // the last block of the planted leak
    // The heap tracer's mark (tools/heaptrace), when it is preloaded too: told of each reading.
    void (*traceMark)(const char*) = nullptr;

    std::atomic<unsigned long> frames{0};
    // The request waiting for its frame: written by the FIFO's thread while `due` is 0, then read
    // by the program's thread once its frame count reaches `due`, which it sets back to 0.
    char word[64] = {};
    bool leak = false;
    std::atomic<unsigned long> due{0};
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

void plantLeak()
{
    if (probe.leakBytes < sizeof(void*))
        return;
    // Held and never freed, like a list that only grows: each block starts with a link to the
    // one before it.
    void* block = std::malloc(probe.leakBytes);
    if (block == nullptr)
        return;
    std::memset(block, 0x5a, probe.leakBytes);
    std::memcpy(block, &probe.planted, sizeof probe.planted);
    probe.planted = block;
}

// The bytes, as the allocator counts them, of every entry of the display's event queue.
std::size_t eventQueueBytes(Display* display)
{
    if (display == nullptr)
        return 0;
    std::size_t bytes = 0;
    LockDisplay(display);
    _XQEvent* const lists[] = {display->head, display->qfree};
    for (_XQEvent* list : lists) {
        for (_XQEvent* e = list; e != nullptr; e = e->next)
            bytes += malloc_usable_size(e) + sizeof(std::size_t);
    }
    UnlockDisplay(display);
    return bytes;
}

void answer(const char* word, bool leak, Display* display)
{
    if (leak)
        plantLeak();
    const struct mallinfo2 heap = mallinfo2();
    char line[256];
    const int n = std::snprintf(line, sizeof line, "%s %zu %zu %zu %zu %zu %zu\n", word,
                                heap.uordblks + heap.hblkhd, heap.uordblks, heap.hblkhd,
                                heap.fordblks, heap.hblks, eventQueueBytes(display));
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
    if (probe.traceMark != nullptr)
        probe.traceMark(word);
    const int fd = open(probe.out, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    writeAll(fd, line, static_cast<std::size_t>(n));
    close(fd);
}

// Called on the program's thread after each frame shown on the display.
void frameShown(Display* display)
{
    const unsigned long frame = probe.frames.fetch_add(1, std::memory_order_relaxed) + 1;
    const unsigned long due = probe.due.load(std::memory_order_acquire);
    if (due == 0 || frame < due)
        return;
    answer(probe.word, probe.leak, display);
    probe.due.store(0, std::memory_order_release);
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
        // the caller waits for each answer, but a request sent after giving up waits its turn
        while (probe.due.load(std::memory_order_acquire) != 0) {
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        requestWord(request, length, probe.word, sizeof probe.word);
        probe.leak = asksForLeak(request, length);
        probe.due.store(probe.frames.load(std::memory_order_relaxed) + framesToWait,
                        std::memory_order_release);
    }
}

__attribute__((constructor)) void startProbe()
{
    probe.fifo = std::getenv("HEAP_PROBE_FIFO");
    probe.out = std::getenv("HEAP_PROBE_OUT");
    if (probe.fifo == nullptr || probe.out == nullptr || *probe.fifo == '\0' || *probe.out == '\0')
        return;
    probe.detail = std::getenv("HEAP_PROBE_DETAIL");
    if (const char* bytes = std::getenv("HEAP_PROBE_LEAK"))
        probe.leakBytes = std::strtoul(bytes, nullptr, 10);
    // Looked up before the program runs: a lookup allocates, at least when it fails.
    probe.traceMark = reinterpret_cast<void (*)(const char*)>(dlsym(RTLD_DEFAULT, "heap_trace_mark"));
    // Children the program starts get no probe of their own: they would read the same FIFO.
    unsetenv("LD_PRELOAD");
    pthread_t thread;
    if (pthread_create(&thread, nullptr, serve, nullptr) == 0)
        pthread_detach(thread);
}

}  // namespace

// The GLX call every frame ends with, passed on to the real one. Declared with the plain type
// behind GLXDrawable, so that the probe needs no GL headers.
extern "C" void glXSwapBuffers(Display* display, unsigned long drawable)
{
    using Swap = void (*)(Display*, unsigned long);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real != nullptr)
        real(display, drawable);
    frameShown(display);
}
