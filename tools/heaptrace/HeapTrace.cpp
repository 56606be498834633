// A tracer of the heap's live blocks, preloaded into a program together with the heap probe
// (tools/heapprobe) to find what a soak's slowly growing heap holds: every block the program
// allocates is recorded with the call stack that asked for it and the number of the probe's
// reading it was made after (its generation). At each reading the probe calls heap_trace_mark,
// which writes every block still alive that was made after the first reading: one that shows up
// at reading N with a generation well before N, and again at every reading after, is held for
// good; a call stack that keeps adding such blocks, round after round, is what grows.
//
// The blocks are counted by the tracer itself, out of the program's heap (its tables are mapped
// from the system directly), so that it never allocates through the functions it wraps. It asks
// glibc for the memory under its internal names (__libc_malloc and the others).
//
// Environment:
//   HEAP_TRACE_DIR   the folder the readings are written to, one file a reading:
//                      <reading>.blocks   one line a live block made after the first reading:
//                                         <generation> <stack> <bytes>
//                      stacks             one line a call stack, the first time a reading names it:
//                                         <stack> then, per frame, <file>:<offset in it>:<symbol>
//                      totals             one line a reading, over every block the tracer saw made
//                                         and alive, under 128 kB (the soak's small blocks):
//                                         <reading> <blocks> <bytes asked for> <bytes in chunks>
//                                         the last as the allocator counts them (with each chunk's
//                                         header), to set beside the heap probe's small blocks: what
//                                         the probe sees and the tracer does not is the allocator's
//                    (without it the tracer passes every call on and records nothing)
//   HEAP_TRACE_DEPTH optional: frames kept per stack, at most 24 (default 16)
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// glibc's own names for its allocator: asking through dlsym(RTLD_NEXT) would allocate.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

constexpr int maxDepth = 24;
constexpr int skippedFrames = 2;  // the tracer's own: record() and the wrapper
constexpr std::size_t blockSlots = std::size_t{1} << 23;  // 8 M live blocks, 192 MB of mapping
constexpr std::size_t stackSlots = std::size_t{1} << 18;
constexpr std::size_t smallLimit = 131072;  // the soak's mmap threshold

struct Block {
    std::uintptr_t address;  // 0: empty; 1: deleted
    std::size_t bytes;
    std::size_t chunk;  // as the allocator counts it, header included
    std::uint32_t generation;
    std::uint32_t stack;
};

struct Stack {
    std::uint64_t hash;  // 0: empty
    std::uint32_t depth;
    bool written;
    void* frames[maxDepth];
};

struct Tracer {
    const char* folder = nullptr;
    int depth = 16;
    Block* blocks = nullptr;
    Stack* stacks = nullptr;
    std::uint32_t generation = 0;
    bool on = false;
};
Tracer tracer;
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

// Set while the tracer itself runs on a thread: the unwinder may allocate, and that allocation
// is passed on untraced.
__thread bool busy __attribute__((tls_model("initial-exec"))) = false;

std::size_t slotOf(std::uintptr_t address)
{
    std::uint64_t h = address;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (blockSlots - 1);
}

std::uint32_t stackOf(void* const* frames, int depth)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < depth; ++i) {
        h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
        h *= 1099511628211ULL;
    }
    if (h == 0)
        h = 1;
    std::size_t slot = static_cast<std::size_t>(h) & (stackSlots - 1);
    for (std::size_t probes = 0; probes < stackSlots; ++probes) {
        Stack& s = tracer.stacks[slot];
        if (s.hash == 0) {
            s.hash = h;
            s.depth = static_cast<std::uint32_t>(depth);
            std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
            return static_cast<std::uint32_t>(slot);
        }
        if (s.hash == h && s.depth == static_cast<std::uint32_t>(depth) &&
            std::memcmp(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) == 0)
            return static_cast<std::uint32_t>(slot);
        slot = (slot + 1) & (stackSlots - 1);
    }
    return 0;  // full: every further stack is counted as the first one
}

void forget(void* address)
{
    if (address == nullptr)
        return;
    const auto key = reinterpret_cast<std::uintptr_t>(address);
    std::size_t slot = slotOf(key);
    for (std::size_t probes = 0; probes < blockSlots; ++probes) {
        Block& b = tracer.blocks[slot];
        if (b.address == 0)
            return;  // made before the tracer started, or by the unwinder
        if (b.address == key) {
            b.address = 1;
            return;
        }
        slot = (slot + 1) & (blockSlots - 1);
    }
}

void remember(void* address, std::size_t bytes, std::size_t chunk, std::uint32_t stack)
{
    const auto key = reinterpret_cast<std::uintptr_t>(address);
    std::size_t slot = slotOf(key);
    std::size_t reusable = blockSlots;
    for (std::size_t probes = 0; probes < blockSlots; ++probes) {
        Block& b = tracer.blocks[slot];
        if (b.address == 1 && reusable == blockSlots)
            reusable = slot;
        if (b.address == 0 || b.address == key) {
            Block& into = reusable != blockSlots ? tracer.blocks[reusable] : b;
            into = Block{key, bytes, chunk, tracer.generation, stack};
            return;
        }
        slot = (slot + 1) & (blockSlots - 1);
    }
}

// Records a block just handed out, with the stack of the program's call that asked for it.
void record(void* address, std::size_t bytes)
{
    if (!tracer.on || busy || address == nullptr)
        return;
    busy = true;
    void* frames[maxDepth + skippedFrames];
    const int got = backtrace(frames, tracer.depth + skippedFrames);
    const int depth = got > skippedFrames ? got - skippedFrames : 0;
    const std::size_t chunk = malloc_usable_size(address) + sizeof(std::size_t);
    pthread_mutex_lock(&lock);
    remember(address, bytes, chunk, stackOf(frames + skippedFrames, depth));
    pthread_mutex_unlock(&lock);
    busy = false;
}

void unrecord(void* address)
{
    if (!tracer.on || busy || address == nullptr)
        return;
    pthread_mutex_lock(&lock);
    forget(address);
    pthread_mutex_unlock(&lock);
}

// A small buffered writer on a file descriptor, so that writing a reading allocates nothing.
struct Out {
    int fd;
    char text[1 << 16];
    std::size_t used = 0;

    void flush()
    {
        std::size_t done = 0;
        while (done < used) {
            const ssize_t n = write(fd, text + done, used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        used = 0;
    }
    void put(const char* line, int length)
    {
        if (length <= 0)
            return;
        auto n = static_cast<std::size_t>(length);
        if (n > sizeof text)
            n = sizeof text;
        if (used + n > sizeof text)
            flush();
        std::memcpy(text + used, line, n);
        used += n;
    }
};

void writeStack(Out& out, std::uint32_t id)
{
    Stack& s = tracer.stacks[id];
    if (s.written)
        return;
    s.written = true;
    char line[1024];
    out.put(line, std::snprintf(line, sizeof line, "%u", id));
    for (std::uint32_t i = 0; i < s.depth; ++i) {
        Dl_info info{};
        const auto at = reinterpret_cast<std::uintptr_t>(s.frames[i]);
        if (dladdr(s.frames[i], &info) != 0 && info.dli_fname != nullptr) {
            // one before the return address, so that a line lookup names the call itself
            const std::uintptr_t offset = at - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
            out.put(line, std::snprintf(line, sizeof line, " %s:0x%zx:%s", info.dli_fname,
                                        static_cast<std::size_t>(offset),
                                        info.dli_sname != nullptr ? info.dli_sname : "?"));
        } else {
            out.put(line, std::snprintf(line, sizeof line, " ?:0x%zx:?", static_cast<std::size_t>(at)));
        }
    }
    out.put("\n", 1);
}

int openIn(const char* name, int flags)
{
    char path[1024];
    const int n = std::snprintf(path, sizeof path, "%s/%s", tracer.folder, name);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path)
        return -1;
    return open(path, flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

// Called by the heap probe at each of its readings, on the program's thread between two frames.
extern "C" __attribute__((visibility("default"))) void heap_trace_mark(const char* reading)
{
    if (!tracer.on)
        return;
    busy = true;
    pthread_mutex_lock(&lock);
    char name[128];
    std::snprintf(name, sizeof name, "%s.blocks", reading);
    static Out blocksOut{-1, {}};
    static Out stacksOut{-1, {}};
    blocksOut.fd = openIn(name, O_TRUNC);
    stacksOut.fd = openIn("stacks", O_APPEND);
    if (blocksOut.fd >= 0 && stacksOut.fd >= 0) {
        char line[128];
        std::size_t count = 0;
        std::size_t asked = 0;
        std::size_t chunks = 0;
        for (std::size_t i = 0; i < blockSlots; ++i) {
            const Block& b = tracer.blocks[i];
            if (b.address <= 1)
                continue;
            if (b.bytes < smallLimit) {
                ++count;
                asked += b.bytes;
                chunks += b.chunk;
            }
            if (b.generation == 0)
                continue;
            blocksOut.put(line, std::snprintf(line, sizeof line, "%u %u %zu\n", b.generation,
                                              b.stack, b.bytes));
            writeStack(stacksOut, b.stack);
        }
        blocksOut.flush();
        stacksOut.flush();
        static Out totalsOut{-1, {}};
        totalsOut.fd = openIn("totals", O_APPEND);
        if (totalsOut.fd >= 0) {
            totalsOut.put(line, std::snprintf(line, sizeof line, "%s %zu %zu %zu\n", reading,
                                              count, asked, chunks));
            totalsOut.flush();
            close(totalsOut.fd);
        }
    }
    if (blocksOut.fd >= 0)
        close(blocksOut.fd);
    if (stacksOut.fd >= 0)
        close(stacksOut.fd);
    ++tracer.generation;
    pthread_mutex_unlock(&lock);
    busy = false;
}

extern "C" {

void* malloc(std::size_t size)
{
    void* p = __libc_malloc(size);
    record(p, size);
    return p;
}

void free(void* block)
{
    unrecord(block);
    __libc_free(block);
}

void* calloc(std::size_t count, std::size_t size)
{
    void* p = __libc_calloc(count, size);
    record(p, count * size);
    return p;
}

void* realloc(void* block, std::size_t size)
{
    unrecord(block);
    void* p = __libc_realloc(block, size);
    if (p == nullptr && size != 0 && block != nullptr) {
        record(block, malloc_usable_size(block));  // the old block stays, its size near enough
        return p;
    }
    record(p, size);
    return p;
}

void* memalign(std::size_t alignment, std::size_t size)
{
    void* p = __libc_memalign(alignment, size);
    record(p, size);
    return p;
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    void* p = __libc_memalign(alignment, size);
    record(p, size);
    return p;
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return ENOMEM;
    record(p, size);
    *out = p;
    return 0;
}

void* valloc(std::size_t size)
{
    void* p = __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
    record(p, size);
    return p;
}

}  // extern "C"

namespace {

__attribute__((constructor)) void startTracer()
{
    const char* folder = std::getenv("HEAP_TRACE_DIR");
    if (folder == nullptr || *folder == '\0')
        return;
    if (const char* depth = std::getenv("HEAP_TRACE_DEPTH")) {
        const long d = std::strtol(depth, nullptr, 10);
        if (d > 0 && d <= maxDepth)
            tracer.depth = static_cast<int>(d);
    }
    void* blocks = mmap(nullptr, sizeof(Block) * blockSlots, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    void* stacks = mmap(nullptr, sizeof(Stack) * stackSlots, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (blocks == MAP_FAILED || stacks == MAP_FAILED)
        return;
    tracer.blocks = static_cast<Block*>(blocks);
    tracer.stacks = static_cast<Stack*>(stacks);
    tracer.folder = folder;
    // The unwinder loads itself on its first use, which allocates: done here, untraced.
    busy = true;
    void* frames[4];
    backtrace(frames, 4);
    busy = false;
    tracer.on = true;
}

}  // namespace
