// GLUT where the toolchain's differs from the desktop's: idle and display paced by the browser's
// animation frames (the renderer set to work early in each, see EarlyStart.h), mouse motion
// reported at the pointer's current position (and the last move before a button is released
// delivered), no multisampling asked for, game mode refused (the engine then makes its window
// full screen), the queries it does not know, and a canvas that follows its box on the page.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "web/compat/src/EarlyStart.h"
#include "webcompat/Additions.h"
#include "webcompat/Loop.h"

#include <GL/freeglut_std.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <cstring>

namespace {

void (*idle)() = nullptr;
void (*display)() = nullptr;
void (*motion)(int, int) = nullptr;
void (*mouse)(int, int, int, int) = nullptr;
void (*reshape)(int, int) = nullptr;
bool redisplay = false;
bool looping = false;
bool stopped = false;
bool firstFrameShown = false;
int buttonsDown = 0;
int lastX = 0, lastY = 0;
int earlyStartDraws = 0;  // as the program sets it (webcompat_setEarlyStart)

// A canvas marked <canvas data-fill> is sized by the page: its drawing buffer follows its box,
// times the device's pixel ratio (at most 2: beyond it a software renderer fills four times the
// pixels for little to see). A new size waits for the next animation frame, which resizes the
// buffer, tells the program through its reshape callback and draws at once: a buffer resized
// outside a frame would show empty until the next one.
struct CanvasBox {
    int width = 0, height = 0;  // wanted, in buffer pixels; 0 while nothing is pending
    double ratio = 1.0;         // with it
    double drawnRatio = 1.0;    // of the buffer as it is
} box;

void resizeToBox()
{
    if (box.width <= 0 || box.height <= 0)
        return;
    const int width = box.width, height = box.height;
    box.width = box.height = 0;
    box.drawnRatio = box.ratio;
    if (width == glutGet(GLUT_WINDOW_WIDTH) && height == glutGet(GLUT_WINDOW_HEIGHT))
        return;
    EM_ASM({ Browser.setCanvasSize($0, $1, true); }, width, height);
    if (reshape)
        reshape(width, height);
    redisplay = true;
}

// Sizes the canvas to its box now and follows the box from here on; nothing for a canvas the
// page does not size.
EM_JS(void, followCanvasBox, (), {
    const canvas = Module['canvas'];
    if (!canvas || !canvas.dataset || !('fill' in canvas.dataset) || typeof ResizeObserver === 'undefined')
        return;
    const tell = (width, height) => {
        const ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), 2);
        _webcompat_canvasBox(Math.max(1, Math.round(width * ratio)), Math.max(1, Math.round(height * ratio)), ratio);
    };
    new ResizeObserver((entries) => {
        const rect = entries[entries.length - 1].contentRect;
        tell(rect.width, rect.height);
    }).observe(canvas);
    const now = () => {
        const rect = canvas.getBoundingClientRect();
        tell(rect.width, rect.height);
    };
    // The ratio alone may change (the window taken to another screen): the box then stays.
    const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', () => { now(); watchRatio(); }, { once: true });
    watchRatio();
    now();
});

// The program's display function, and the page told after the first frame.
void showFrame()
{
    if (!display || stopped)
        return;
    webcompat::frameBegins(earlyStartDraws);
    display();
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM({
            if (typeof window !== 'undefined' && window.pendulumFirstFrame)
                window.pendulumFirstFrame();
        });
    }
}

EM_BOOL frame(double, void*)
{
    if (stopped)
        return EM_FALSE;
    resizeToBox();
    if (idle)
        idle();
    if (redisplay && !stopped) {
        redisplay = false;
        showFrame();
    }
    return stopped ? EM_FALSE : EM_TRUE;
}

void startLoop()
{
    if (looping || stopped)
        return;
    looping = true;
    emscripten_request_animation_frame_loop(frame, nullptr);
}

int pointerX()
{
    return EM_ASM_INT({ return Browser.mouseX; });
}

int pointerY()
{
    return EM_ASM_INT({ return Browser.mouseY; });
}

void motionAtPointer(int, int)
{
    // The toolchain passes the position before the move; the desktop passes the one after it.
    lastX = pointerX();
    lastY = pointerY();
    if (motion)
        motion(lastX, lastY);
}

void mouseWithLastMove(int button, int state, int x, int y)
{
    if (state == GLUT_DOWN) {
        ++buttonsDown;
        lastX = x;
        lastY = y;
    } else {
        if (buttonsDown > 0 && motion && (x != lastX || y != lastY)) {
            lastX = x;
            lastY = y;
            motion(x, y);
        }
        if (buttonsDown > 0)
            --buttonsDown;
    }
    if (mouse)
        mouse(button, state, x, y);
}

bool suspendedBefore = false;

// After main has waited for an answer, the toolchain's way out of it (an exception) would surface
// as an error in the page: main then waits here for good instead.
EM_ASYNC_JS(void, waitForever, (), { await new Promise(() => {}); });

EM_ASYNC_JS(int, askInPage, (const char* caption, const char* text), {
    const title = UTF8ToString(caption);
    const body = UTF8ToString(text);
    let yes = false;
    if (typeof window !== 'undefined' && window.pendulumAsk)
        yes = await window.pendulumAsk(title, body);
    else if (typeof window !== 'undefined' && window.confirm)
        yes = window.confirm(body);
    return yes ? 1 : 0;
});

}  // namespace

extern "C" {

void webcompat_glutReshapeFunc(void (*callback)(int, int))
{
    reshape = callback;
    glutReshapeFunc(callback);
}

int webcompat_askYesNo(const char* caption, const char* text)
{
    suspendedBefore = true;
    return askInPage(caption, text);
}

// The page's size for its canvas (see CanvasBox), in buffer pixels at `ratio` per pixel of layout.
EMSCRIPTEN_KEEPALIVE void webcompat_canvasBox(int width, int height, double ratio)
{
    box.width = width;
    box.height = height;
    box.ratio = ratio;
    if (!looping)
        startLoop();
}

double webcompat_pixelRatio(void)
{
    return box.drawnRatio;
}

void webcompat_glutMainLoop(void)
{
    // The first reshape below, and the first frame, at the size the page gives the canvas.
    followCanvasBox();
    if (box.width > 0) {
        box.drawnRatio = box.ratio;
        EM_ASM({ Browser.setCanvasSize($0, $1, true); }, box.width, box.height);
        box.width = box.height = 0;
    }
    if (!suspendedBefore) {
        // the toolchain's own: the first reshape and frame, then back to the browser
        glutMainLoop();
        return;
    }
    // Its first reshape would leave the full screen the answer Yes asked for.
    if (reshape)
        reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    webcompat_glutPostRedisplay();
    waitForever();
}

void webcompat_glutIdleFunc(void (*callback)(void))
{
    idle = callback;
    if (callback)
        startLoop();
}

void webcompat_glutDisplayFunc(void (*callback)(void))
{
    display = callback;
    glutDisplayFunc(callback ? showFrame : nullptr);
}

void webcompat_glutPostRedisplay(void)
{
    redisplay = true;
    if (!looping)
        startLoop();
}

void webcompat_glutMotionFunc(void (*callback)(int, int))
{
    motion = callback;
    glutMotionFunc(callback ? motionAtPointer : nullptr);
}

void webcompat_glutMouseFunc(void (*callback)(int, int, int, int))
{
    mouse = callback;
    glutMouseFunc(callback ? mouseWithLastMove : nullptr);
}

void webcompat_setEarlyStart(int draws)
{
    earlyStartDraws = draws > 0 ? draws : 0;
}

void webcompat_end(int status)
{
    stopped = true;
    idle = nullptr;
    display = nullptr;
    motion = nullptr;
    mouse = nullptr;
    EM_ASM({
        GLUT.idleFunc = GLUT.displayFunc = GLUT.keyboardFunc = GLUT.keyboardUpFunc = null;
        GLUT.specialFunc = GLUT.specialUpFunc = GLUT.reshapeFunc = null;
        GLUT.motionFunc = GLUT.passiveMotionFunc = GLUT.mouseFunc = null;
        if (typeof window !== 'undefined' && window.pendulumExit)
            window.pendulumExit($0);
    }, status);
}

void webcompat_glutInitDisplayMode(unsigned int mode)
{
    // Multisampling costs the browser's software renderer half its speed, and the desktop's
    // picture has none either where it matters (a virtual X server offers none).
    glutInitDisplayMode(mode & ~static_cast<unsigned int>(GLUT_MULTISAMPLE));
}

int webcompat_glutGet(GLenum query)
{
    if (query == GLUT_FULL_SCREEN)
        return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; });
    return glutGet(query);
}

// There is no game mode in a page: entering it fails, and the engine makes its window full
// screen instead.
void webcompat_glutGameModeString(const char*) {}
int webcompat_glutEnterGameMode(void) { return 0; }
void webcompat_glutLeaveGameMode(void) {}
int webcompat_glutGameModeGet(GLenum query)
{
    (void)query;
    return 0;
}

void webcompat_glutLeaveFullScreen(void)
{
    EM_ASM({
        if (document.fullscreenElement)
            document.exitFullscreen();
    });
}

int webcompat_glutGetWindow(void)
{
    return EM_ASM_INT({ return Module.ctx ? 1 : 0; });
}

int webcompat_glutExtensionSupported(const char* extension)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all || !extension || !*extension)
        return 0;
    const size_t n = std::strlen(extension);
    for (const char* p = std::strstr(all, extension); p; p = std::strstr(p + 1, extension))
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return 1;
    return 0;
}

}  // extern "C"
