/*
 * In the web build the pixel ratio comes from the page's loop layer.
 */
#include "engine/platform/PixelRatio.h"

#include "webcompat/Loop.h"

namespace platform {

double pixelRatio()
{
    return webcompat_pixelRatio();
}

}  // namespace platform
