/*
 * Parks the original standard output descriptor in `saved` while it points at the null device, and
 * puts it back from there in end().
 */
#include "lab/platform/QuietStartup.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

void QuietStartup::begin()
{
    if (saved >= 0)
        return;
    // Both buffers are flushed first, so text written before begin() reaches the real output and
    // not the null device.
    std::cout.flush();
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    saved = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved < 0 || dup2(null, STDOUT_FILENO) < 0) {
        if (saved >= 0)
            close(saved);
        saved = -1;
    }
    close(null);
}

void QuietStartup::end()
{
    if (saved < 0)
        return;
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    saved = -1;
}
