#include "lab/platform/StillPicture.h"

// A page calls the idle function once an animation frame and changes the lab from its own
// controls, which GLUT's input does not see: every frame is drawn, as the engine has it.
namespace stillpicture {

void install(std::function<bool()>) {}

}  // namespace stillpicture
