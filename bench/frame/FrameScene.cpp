/*
 * Provides the frame benchmarks' fixed scene settings and the steps they repeat. apply copies a
 * Config into the engine's shadow, camera and pendulum flags, then ticks the scene 30 times.
 * tickAndDraw advances one tick, calls the display callback and waits on glFinish, while
 * emptyFrame does only a clear and a swap. resizeWindow pumps GLUT events until windowWidth and
 * windowHeight match the request, and writeFrontBuffer reads the mapped window from the X server
 * into a PPM.
 */
#include "FrameScene.h"

#include "engine/Callbacks.h"
#include "engine/shared/EngineState.h"
#include "pendulum/Pendulum.h"
#include "scene/SceneManager.h"
#include "scene/SceneObject.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <thread>

namespace framebench {

// Fields are name, stencilShadows, blurAndArrow, topView, each flag 0 or 1.
const Config configs[4] = {
    {"plain_shadows", 0, 0, 0},
    {"stencil_shadows", 1, 0, 0},
    {"stencil_blur_arrow", 1, 1, 0},
    {"top_view", 0, 0, 1},
};

// Returns the first Pendulum in scene-manager order, or nullptr if there is none.
Pendulum* pendulum()
{
    for (SceneObject* object : sceneManager->objects)
        if (auto* p = dynamic_cast<Pendulum*>(object))
            return p;
    return nullptr;
}

void resizeWindow(int width, int height)
{
    if (windowWidth == width && windowHeight == height)
        return;
    // At the screen's corner, so that the whole window can be read back from the X server.
    glutPositionWindow(0, 0);
    glutReshapeWindow(width, height);
    // At most 500 rounds with 2 ms sleeps, about one second, before it gives up with a message.
    for (int i = 0; i < 500 && (windowWidth != width || windowHeight != height); ++i) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (windowWidth != width || windowHeight != height)
        std::fprintf(stderr, "frame_bench: the window stayed %dx%d instead of %dx%d\n",
                     windowWidth, windowHeight, width, height);
}

void apply(const Config& config)
{
    stencilShadows = config.stencilShadows;
    // cameraMode 1 is the top view and 0 the ordinary camera.
    cameraMode = config.topView ? 1 : 0;
    Pendulum* p = pendulum();
    p->motionBlur = config.blurAndArrow;
    p->showVector = config.blurAndArrow;
    // A trail sample every third tick: 30 ticks fill all five places twice over.
    for (int i = 0; i < 30; ++i)
        advanceScene();
}

void tickAndDraw()
{
    advanceScene();
    onDisplay();
    // Waiting here makes a caller's timing include the rasteriser threads' work.
    glFinish();
}

void emptyFrame()
{
    glClearColor(0.2f, 0.2f, 0.2f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
}

bool writeFrontBuffer(const char* path)
{
    // What the X server shows, read from the window itself: the driver's front buffer cannot be
    // read back reliably.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    XWindowAttributes attributes{};
    for (int i = 0; i < 500; ++i) {
        XGetWindowAttributes(display, window, &attributes);
        if (attributes.map_state == IsViewable)
            break;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(windowWidth),
                              static_cast<unsigned>(windowHeight), AllPlanes, ZPixmap);
    if (!image)
        return false;
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        XDestroyImage(image);
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Fixed shifts of 16 and 8 fit 24-bit TrueColor masks; for example, p = 0x336699 gives
            // 0x33, 0x66, 0x99.
            const unsigned char rgb[3] = {static_cast<unsigned char>((p & image->red_mask) >> 16),
                                          static_cast<unsigned char>((p & image->green_mask) >> 8),
                                          static_cast<unsigned char>(p & image->blue_mask)};
            std::fwrite(rgb, 1, 3, out);
        }
    XDestroyImage(image);
    // The fclose result is checked because a failed flush of the buffered pixels shows up only
    // there.
    return std::fclose(out) == 0;
}

}  // namespace framebench
