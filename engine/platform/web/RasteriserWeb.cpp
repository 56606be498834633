/*
 * The browser's software renderer shades hidden fragments, so this returns true.
 */
#include "engine/platform/Rasteriser.h"

namespace platform {

bool shadesHiddenFragments()
{
    return true;
}

}  // namespace platform
