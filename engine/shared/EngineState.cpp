#include "engine/shared/EngineState.h"

#include <GL/freeglut.h>

// Every starting value is set in one place, resetEngineState, which static initialisation runs
// before main.

Engine* engineInstance;
SceneManager* sceneManager;
HelpOverlay* helpOverlay;
Camera* camera;

int framePeriodMs;
int nextFrameTime;
int showAxes;
int cameraMode;
int stencilShadows;
int gameModeToggled;

float viewYaw;
float viewPitch;
int mouseX;
int mouseY;
int dragging;
ControlObject* grabbedControl;
int grabOriginX;
int grabOriginY;
int windowWidth;
int windowHeight;

void* textFont;

int fpsWindowStart;
int lastFrameTime;
int frameCount;
double fpsValue;
std::stringstream fpsText;

Vector3 trackedPoint;

int maxTextureUnits;
MultitextureEntryPoints multitexture;

void resetEngineState()
{
    engineInstance = nullptr;
    sceneManager = nullptr;
    helpOverlay = nullptr;
    camera = nullptr;

    framePeriodMs = 10;
    nextFrameTime = 0;
    showAxes = 0;
    cameraMode = 0;
    stencilShadows = 0;
    gameModeToggled = 0;

    viewYaw = 0.0f;
    viewPitch = 0.0f;
    mouseX = 0;
    mouseY = 0;
    dragging = 0;
    grabbedControl = nullptr;
    grabOriginX = 0;
    grabOriginY = 0;
    windowWidth = 0;
    windowHeight = 0;

    textFont = GLUT_BITMAP_8_BY_13;

    fpsWindowStart = 0;
    lastFrameTime = 0;
    frameCount = 0;
    fpsValue = 60.0;
    fpsText = std::stringstream{};  // empty, with the default precision and notation

    trackedPoint = Vector3{0.0f, 0.0f, 0.0f};

    maxTextureUnits = 1;
    multitexture = MultitextureEntryPoints{};
}

namespace {
// Defined after fpsText, so the stream exists when this runs.
[[maybe_unused]] const bool startsReset = (resetEngineState(), true);
}  // namespace
