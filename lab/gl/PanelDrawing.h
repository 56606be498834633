#pragma once
#include "lab/present/TextStyle.h"

#include <initializer_list>
#include <vector>

// Small drawing helpers for the lab's panels, in panel pixels (y down).
namespace paneldraw {

// 0xRRGGBB with an alpha.
void colour(unsigned rgb, float alpha = 1.0f);
void fillRect(float x0, float y0, float x1, float y1);
// Rectangles of their own colours in one batch: a browser's GL sets up each draw at a cost.
struct ColouredRect {
    float x0, y0, x1, y1;
    unsigned rgb;
    float alpha;
};
void fillRects(const std::vector<ColouredRect>& rects);
void line(float x0, float y0, float x1, float y1);
// A panel title in the title strip, in the style's title face.
void title(const TextStyle& style, const char* utf8);
// The first of the wordings (longest first) that fits a strip `width` pixels wide.
void fittedTitle(const TextStyle& style, std::initializer_list<const char*> wordings, int width);

}  // namespace paneldraw
