// A program for the heap tracer's test: each round it keeps one block for good, replaces one
// buffer and grows another in place or not, then marks a reading the way the heap probe does.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct Kept {
    Kept* next;
    char payload[40];
};
Kept* kept = nullptr;
void* buffer = nullptr;
void* grown = nullptr;
}  // namespace

extern "C" __attribute__((noinline, visibility("default"))) void keepForGood()
{
    auto* block = static_cast<Kept*>(std::malloc(sizeof(Kept)));
    if (block == nullptr)
        std::abort();
    std::memset(block->payload, 1, sizeof block->payload);
    block->next = kept;
    kept = block;
}

extern "C" __attribute__((noinline, visibility("default"))) void replaceBuffer()
{
    std::free(buffer);
    buffer = std::calloc(10, 100);
}

extern "C" __attribute__((noinline, visibility("default"))) void growBuffer(std::size_t bytes)
{
    void* bigger = std::realloc(grown, bytes);
    if (bigger == nullptr)
        std::abort();
    grown = bigger;
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    using Mark = void (*)(const char*);
    const auto mark = reinterpret_cast<Mark>(dlsym(RTLD_DEFAULT, "heap_trace_mark"));
    if (mark == nullptr) {
        std::fprintf(stderr, "no heap tracer preloaded\n");
        return 1;
    }
    mark("0");
    for (int round = 1; round <= rounds; ++round) {
        keepForGood();
        replaceBuffer();
        growBuffer(static_cast<std::size_t>(round) * 3000);
        char name[16];
        std::snprintf(name, sizeof name, "%d", round);
        mark(name);
    }
    while (kept != nullptr) {
        Kept* next = kept->next;
        std::free(kept);
        kept = next;
    }
    std::free(buffer);
    std::free(grown);
    return 0;
}
