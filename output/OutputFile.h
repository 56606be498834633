#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>

// A file the programs write, whole or not at all, without harming what the path names:
//
//   - a regular file, or a path where nothing is yet, is written into a temporary file in the
//     same folder that takes the path's name by a rename once everything is written; an existing
//     file keeps its permissions, and until the rename (or when anything fails) it stays as it was;
//   - a symbolic link is followed: the file it leads to is written that way, the link stays;
//   - anything else that exists (a device such as /dev/null, a FIFO, a terminal) and "-", standard
//     output, is written directly and never replaced.
//
// Every failure (a folder that is not there, a full disk or device, a reader that went away) is
// reported by open() or commit() with one line that names the path.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open();
    std::FILE* stream() const { return file; }
    // Flushes and closes (or renames into place). False on any write error, now or earlier.
    bool commit();

    // "cannot write PATH: reason", and the reason alone.
    const std::string& error() const { return problem; }
    const std::string& reason() const { return why; }
    // Written through a temporary file and a rename (false: written directly).
    bool replacesWhole() const { return throughTemporary; }

private:
    bool attach(int descriptor, bool owned);
    void fail(const std::string& reason);
    void discard();
    static ssize_t writeCookie(void* self, const char* data, size_t size);
    static int closeCookie(void* self);

    std::string target;     // as given
    std::string finalPath;  // the target with its links followed
    std::string temporary;
    std::FILE* file = nullptr;
    int fd = -1;
    bool ownsFd = false;
    int firstError = 0;  // errno of the first write or close that failed
    bool throughTemporary = false;
    bool standardOutput = false;
    std::string problem;
    std::string why;
};

// Opens path, lets `write` fill it, commits. "" on success, else OutputFile::error()'s line; when
// `write` returns false with a reason of its own, that reason is reported.
std::string writeOutputFile(const std::string& path,
                            const std::function<bool(std::FILE*, std::string& reason)>& write);
std::string writeOutputText(const std::string& path, const std::string& text);

// Flushes standard output (stdio and iostreams); "" when everything written so far has gone,
// else the reason. A program calls it before it exits with success.
std::string finishStandardOutput();
