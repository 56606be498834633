#pragma once
#include "scene/Vector3.h"

#include <sstream>

class Engine;
class SceneManager;
class HelpOverlay;
class Camera;
class ControlObject;

// Engine-wide state shared by the GLUT callbacks, the entry point and a few scene objects.
// Flags are ints toggled with logical negation; times are GLUT elapsed milliseconds.
extern Engine* engineInstance;
extern SceneManager* sceneManager;
extern HelpOverlay* helpOverlay;
extern Camera* camera;

extern int framePeriodMs;   // tick period; 10 until the entry point sets 30
extern int nextFrameTime;   // the next tick happens once the clock passes this
extern int showAxes;
extern int cameraMode;      // 1 top view, anything else the orbit view
extern int stencilShadows;
extern int gameModeToggled;

extern float viewYaw;       // degrees about Y, from mouse drags
extern float viewPitch;     // degrees about X, from mouse drags
extern int mouseX;
extern int mouseY;
extern int dragging;
extern ControlObject* grabbedControl;
extern int grabOriginX;
extern int grabOriginY;
extern int windowWidth;
extern int windowHeight;

extern void* textFont;      // GLUT bitmap font of every text line

extern int fpsWindowStart;
extern int lastFrameTime;
extern int frameCount;
extern double fpsValue;
extern std::stringstream fpsText;

extern Vector3 trackedPoint;  // followed by the top view; written by the pendulum

extern int maxTextureUnits;
// The multitexture entry points, resolved at start-up when the driver has the extension. The
// names are the driver's own, kept in a record so they do not clash with GL's prototypes.
struct MultitextureEntryPoints {
    void (*glMultiTexCoord1fARB)(unsigned, float) = nullptr;
    void (*glMultiTexCoord2fARB)(unsigned, float, float) = nullptr;
    void (*glMultiTexCoord3fARB)(unsigned, float, float, float) = nullptr;
    void (*glMultiTexCoord4fARB)(unsigned, float, float, float, float) = nullptr;
    void (*glActiveTextureARB)(unsigned) = nullptr;
    void (*glClientActiveTextureARB)(unsigned) = nullptr;
};
extern MultitextureEntryPoints multitexture;

// Puts every variable above back to the value it has when the process starts: no engine, scene
// manager, help text or camera, a tick period of 10 ms, all flags and positions 0, an empty
// frame-rate text. Static initialisation runs it once; a test runs it around each case.
void resetEngineState();
