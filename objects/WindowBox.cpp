#include "objects/WindowBox.h"

#include <algorithm>
#include <cmath>

void windowBoxAround(double left, double right, double bottom, double top, double margin,
                     const int viewport[4], int box[4])
{
    const double x0 = std::max(std::floor(left - margin), double(viewport[0]));
    const double y0 = std::max(std::floor(bottom - margin), double(viewport[1]));
    const double x1 = std::min(std::ceil(right + margin), double(viewport[0] + viewport[2]));
    const double y1 = std::min(std::ceil(top + margin), double(viewport[1] + viewport[3]));
    box[0] = static_cast<int>(x0);
    box[1] = static_cast<int>(y0);
    box[2] = static_cast<int>(std::max(0.0, x1 - x0));
    box[3] = static_cast<int>(std::max(0.0, y1 - y0));
}
