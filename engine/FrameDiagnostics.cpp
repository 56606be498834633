/*
 * Runs at the end of a frame and, depending on build flags, reports the GL error that frame left
 * and the wall-clock time of the first frame; built with neither flag, frameDiagnostics does
 * nothing.
 */
#include "engine/FrameDiagnostics.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <ctime>

namespace {

#ifdef PENDULUM_GL_CHECKS
void reportGLError()
{
    // Counts every call, not just those with errors, so the printed number is the frame's position
    // since start-up.
    static long frame = 0;
    ++frame;
    // glGetError hands back one pending error flag per call, so at most one error is printed per
    // frame.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return;
    std::printf("GL error 0x%04x (%s) by the end of frame %ld\n", error,
                reinterpret_cast<const char*>(gluErrorString(error)), frame);
    std::fflush(stdout);
}
#endif

#ifdef PENDULUM_STARTUP_TIMING
void reportFirstFrame()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    // The swap is only queued until the pipeline has finished drawing.
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("startup timing: first frame shown at %lld.%09ld s\n",
                static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stdout);
}
#endif

}  // namespace

void frameDiagnostics()
{
#ifdef PENDULUM_GL_CHECKS
    reportGLError();
#endif
#ifdef PENDULUM_STARTUP_TIMING
    reportFirstFrame();
#endif
}
