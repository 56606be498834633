/*
 * On the desktop the GL draws as told, so the count is ignored.
 */
#include "engine/platform/RendererStart.h"

namespace platform {

void startRendererAfter(int)
{
}

}  // namespace platform
