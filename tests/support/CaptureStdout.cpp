/*
 * Redirects file descriptor 1 into a mkstemp file, so stdio and iostreams output both land there;
 * the first text() call flushes both, restores the saved descriptor, reads the file into captured
 * and unlinks it, and later calls or the destructor only return that text.
 */
#include "tests/support/CaptureStdout.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

CaptureStdout::CaptureStdout()
{
    char name[] = "/tmp/capture-stdout-XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    std::cout.flush();
    std::fflush(stdout);
    savedFd = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

CaptureStdout::~CaptureStdout()
{
    text();
}

std::string CaptureStdout::text()
{
    if (!done) {
        done = true;
        std::cout.flush();
        std::fflush(stdout);
        dup2(savedFd, STDOUT_FILENO);
        close(savedFd);
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        captured = content.str();
        unlink(path.c_str());
    }
    return captured;
}

}  // namespace testsupport
