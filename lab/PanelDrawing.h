#pragma once

// Small drawing helpers for the lab's panels, in panel pixels (y down).
namespace paneldraw {

// 0xRRGGBB with an alpha.
void colour(unsigned rgb, float alpha = 1.0f);
void fillRect(float x0, float y0, float x1, float y1);
void line(float x0, float y0, float x1, float y1);
// A panel title in the 15-pixel strip.
void title(const char* utf8);

}  // namespace paneldraw
