#include "engine/platform/IdlePacing.h"

namespace platform {

// The browser calls the idle function once an animation frame: there is nothing to wait for.
void napBeforeTick(int) {}

}  // namespace platform
