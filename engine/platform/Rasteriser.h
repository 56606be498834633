#pragma once

namespace platform {

// Whether the GL the program draws with shades a fragment even where the depth test is going to
// reject it. Mesa's software drivers on the desktop test depth first and skip what lies hidden;
// the browser's software renderer shades every fragment it rasterises, so there a large surface
// drawn behind others (the sky dome behind the room's walls) costs its whole area.
bool shadesHiddenFragments();

}  // namespace platform
