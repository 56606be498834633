#pragma once
#include "tools/datagen/Image.h"

// The room's six textures, each tiling seamlessly, in the orientation the room maps them.

// Horizontal planks with grain and seams; stored upside down, as the back wall shows its texture.
Image woodTexture();
// Plaster above a band of glazed wall tiles (the left wall).
Image plasterTexture();
// Courses of bricks in mortar, half-brick bond.
Image brickTexture();
// A panelled wooden door with its frame and handle, filling the whole picture.
Image doorTexture();
// Four stone slabs with grout lines (one floor tile).
Image groundTexture();
// Sky for the inside of the dome: first stored row at the zenith, horizon half-way, wrapping
// around horizontally.
Image domeTexture();
