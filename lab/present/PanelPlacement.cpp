#include "lab/present/PanelPlacement.h"

#include <algorithm>

void PanelPlacement::keepReachable(int& x, int& y, int width, int windowWidth, int windowHeight, int strip)
{
    const int visible = std::min(std::max(width, 1), visibleWidth);
    // leftmost: `visible` pixels of the strip still in at the left edge; rightmost: at the right
    const int minX = visible - std::max(width, 1);
    const int maxX = std::max(windowWidth - visible, 0);
    x = std::clamp(x, std::min(minX, maxX), maxX);
    const int maxY = std::max(windowHeight - strip, 0);
    y = std::clamp(y, 0, maxY);
}
