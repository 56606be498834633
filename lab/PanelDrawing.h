#pragma once
#include <initializer_list>

// Small drawing helpers for the lab's panels, in panel pixels (y down).
namespace paneldraw {

// 0xRRGGBB with an alpha.
void colour(unsigned rgb, float alpha = 1.0f);
void fillRect(float x0, float y0, float x1, float y1);
void line(float x0, float y0, float x1, float y1);
// A panel title in the title strip.
void title(const char* utf8);
// The first of the wordings (longest first) that fits a strip `width` pixels wide.
void fittedTitle(std::initializer_list<const char*> wordings, int width);

}  // namespace paneldraw
