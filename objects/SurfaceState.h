#pragma once
#include "objects/Texture.h"

// The GL state groups the room's surfaces draw in, each set in one fixed order.

// Opaque and textured: blending off, the texture bound, texturing on.
void beginOpaqueTexture(const Texture& texture);

// Textured and lit with the material's own grey, opaque: grey colour, the texture bound,
// colour material off, lighting and light 0 on, blending off.
void beginLitTexture(const Texture& texture);
