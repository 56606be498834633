/*
 * The desktop build's GL tests depth first, so this is false.
 */
#include "engine/platform/Rasteriser.h"

namespace platform {

bool shadesHiddenFragments()
{
    return false;
}

}  // namespace platform
