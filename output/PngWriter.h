#pragma once
#include <cstdio>
#include <string>

// Writes an 8-bit RGB image as PNG (libpng). `rgb` holds height rows of width x 3 bytes, the
// bottom row first, as glReadPixels returns them. False, with the reason, on failure.
bool writePng(std::FILE* out, int width, int height, const unsigned char* rgb, std::string& error);
