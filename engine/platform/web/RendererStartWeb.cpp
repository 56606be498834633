/*
 * The web build passes the draw count to the page's loop layer for its early start.
 */
#include "engine/platform/RendererStart.h"

#include "webcompat/Loop.h"

namespace platform {

void startRendererAfter(int draws)
{
    webcompat_setEarlyStart(draws);
}

}  // namespace platform
