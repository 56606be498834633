/*
 * Creates the single engine and carries it from window set-up to the main loop. Either factory
 * builds the engine once and stores it in engineInstance. Each constructor lets RenderWindow open
 * the window first, then start() prints the GL report, registers the callbacks, takes the scene
 * manager, fills the help text, places the camera and sets the initial GL state. run() belongs
 * after the scene is built: it counts the scene's objects before probing multitexture and entering
 * the GLUT loop, which does not return.
 */
#include "engine/Engine.h"

#include "engine/Callbacks.h"
#include "engine/ExtensionProbe.h"
#include "engine/InitialGLState.h"
#include "engine/platform/XConnection.h"
#include "engine/shared/EngineState.h"
#include "overlay/HelpOverlay.h"
#include "scene/Camera.h"
#include "scene/SceneManager.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// Drivers may answer a string query with nothing; the report then shows an empty value.
const char* text(const GLubyte* s)
{
    // Streaming a null char pointer is undefined behaviour, so a missing string is swapped for an
    // empty one first.
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

Engine* Engine::instance(int* argc, char** argv)
{
    // Only the first call's arguments count; a later call to either factory returns the existing
    // engine whatever it is passed.
    if (!engineInstance)
        engineInstance = new Engine(argc, argv);
    return engineInstance;
}

Engine* Engine::instanceInWindow(int* argc, char** argv, int width, int height, const char* title)
{
    if (!engineInstance)
        engineInstance = new Engine(argc, argv, width, height, title);
    return engineInstance;
}

Engine::Engine(int* argc, char** argv) : RenderWindow(argc, argv)
{
    start();
}

Engine::Engine(int* argc, char** argv, int width, int height, const char* title)
    : RenderWindow(argc, argv, width, height, title)
{
    start();
}

void Engine::start()
{
    platform::watchXConnection();
    std::puts("Initializing OpoenGL");
    reportGLInfo();
    showAxes = 1;
    registerCallbacks();
    sceneManager = SceneManager::instance();
    helpOverlay = HelpOverlay::create();
    helpOverlay->addLine("Mysz + lewy przycisk obroty");
    helpOverlay->addLine("s - stencil shadow (on/off)");
    camera = new Camera;
    // A positive argument moves the camera back, so it starts 22 units from the scene; the up and
    // down arrows in onSpecial then move it by 1 either way.
    camera->moveBackward(22.0f);
    // Kept last in start(), so the first tick deadline this sets is measured from the end of
    // start-up.
    applyInitialGLState();
}

void Engine::reportGLInfo()
{
    std::cout << "   Vendor info: " << text(glGetString(GL_VENDOR)) << std::endl;
    std::cout << "   Renderer info: " << text(glGetString(GL_RENDERER)) << std::endl;
    std::cout << "   OpenGL version: " << text(glGetString(GL_VERSION)) << std::endl;
    std::cout << "   GLU version: " << text(gluGetString(GLU_VERSION)) << std::endl;
    std::cout << "   GLU extensions: " << text(gluGetString(GLU_EXTENSIONS)) << std::endl;

    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES_ARB, &samples);
    // Multisampling is reported only when the extension is advertised and more than one sample per
    // pixel is reported.
    if (glutExtensionSupported("GL_ARB_multisample") && samples > 1)
        std::cout << "..." << std::endl;
    else
        std::cout << "   multisample antialiasing not supported." << std::endl;
    if (glutExtensionSupported("GL_ARB_vertex_shader"))
        std::cout << "   GL_ARB_vertex_shader - supported" << std::endl;
}

void Engine::run()
{
    std::cout << "Scene total objects  --> " << sceneManager->objects.size() << std::endl;
    std::cout << "      shadow objects --> " << sceneManager->countShadowCasters() << std::endl;
    probeMultitexture(text(glGetString(GL_EXTENSIONS)));
    enterMainLoop();
}

void Engine::enterMainLoop()
{
    std::cout << "Entering main loop" << std::endl;
    glutMainLoop();
    // GLUT's loop only returns when the last window is closed from outside.
    std::exit(0);
}
