#include "engine/shared/EngineState.h"

#include <GL/freeglut.h>

Engine* engineInstance = nullptr;
SceneManager* sceneManager = nullptr;
HelpOverlay* helpOverlay = nullptr;
Camera* camera = nullptr;

int framePeriodMs = 10;
int nextFrameTime = 0;
int showAxes = 0;
int cameraMode = 0;
int stencilShadows = 0;
int gameModeToggled = 0;

float viewYaw = 0.0f;
float viewPitch = 0.0f;
int mouseX = 0;
int mouseY = 0;
int dragging = 0;
ControlObject* grabbedControl = nullptr;
int grabOriginX = 0;
int grabOriginY = 0;
int windowWidth = 0;
int windowHeight = 0;

void* textFont = GLUT_BITMAP_8_BY_13;

int fpsWindowStart = 0;
int lastFrameTime = 0;
int frameCount = 0;
double fpsValue = 60.0;
std::stringstream fpsText;

Vector3 trackedPoint;

int maxTextureUnits = 1;
MultitextureEntryPoints multitexture;
