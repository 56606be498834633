/*
 * Desktop pixel ratio: always 1, since window pixels are screen pixels.
 */
#include "engine/platform/PixelRatio.h"

namespace platform {

double pixelRatio()
{
    return 1.0;
}

}  // namespace platform
