#include "objects/WindowBox.h"

#include <algorithm>
#include <cmath>

void WindowBounds::add(double x, double y)
{
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

WindowBox windowBoxAround(const WindowBounds& bounds, double margin, const WindowBox& viewport)
{
    const double vx0 = viewport.x, vy0 = viewport.y;
    const double vx1 = vx0 + viewport.width, vy1 = vy0 + viewport.height;
    // Each edge cut to the viewport on both sides: a rectangle far off it (a point projected from
    // just in front of the eye) would otherwise give a corner no int holds.
    const double x0 = std::clamp(std::floor(bounds.left - margin), vx0, vx1);
    const double y0 = std::clamp(std::floor(bounds.bottom - margin), vy0, vy1);
    const double x1 = std::clamp(std::ceil(bounds.right + margin), vx0, vx1);
    const double y1 = std::clamp(std::ceil(bounds.top + margin), vy0, vy1);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0.0, x1 - x0)),
            static_cast<int>(std::max(0.0, y1 - y0))};
}
