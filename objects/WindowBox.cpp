#include "objects/WindowBox.h"

#include <algorithm>
#include <cmath>

WindowBox windowBoxAround(double left, double right, double bottom, double top, double margin,
                          const WindowBox& viewport)
{
    const double x0 = std::max(std::floor(left - margin), double(viewport.x));
    const double y0 = std::max(std::floor(bottom - margin), double(viewport.y));
    const double x1 = std::min(std::ceil(right + margin), double(viewport.x + viewport.width));
    const double y1 = std::min(std::ceil(top + margin), double(viewport.y + viewport.height));
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0.0, x1 - x0)),
            static_cast<int>(std::max(0.0, y1 - y0))};
}
