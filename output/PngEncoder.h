#pragma once
#include <cstdint>
#include <vector>

// A PNG file of an 8-bit RGB image with no compression (stored deflate blocks): for where libpng
// is not at hand. `rgb` holds height rows of width x 3 bytes, the bottom row first, as
// glReadPixels returns them; the file has the top row first, as every PNG does.
std::vector<std::uint8_t> encodePngStored(int width, int height, const unsigned char* rgb);
