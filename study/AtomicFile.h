#pragma once
#include <cstdio>
#include <string>

// A file written whole or not at all: the text goes to a temporary file beside the target, which
// takes the target's name only on commit(). Until then, and if anything fails, the target is left
// as it was, and the temporary file is removed when the object goes away.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created; error() says why.
    bool open();
    FILE* stream() const { return file; }
    // Flushes, closes and renames onto the target. False (and error() set) on any failure.
    bool commit();
    const std::string& error() const { return problem; }

private:
    void discard();

    std::string target;
    std::string temporary;
    FILE* file = nullptr;
    std::string problem;
};

// Writes text to path through an AtomicFile; "" on success, else what went wrong.
std::string writeFileAtomically(const std::string& path, const std::string& text);
