#include "lab/present/DotLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long subpixels = 256;  // the rasteriser snaps positions to this fraction of a pixel

long floorDiv(long a, long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The first of the dot's pixels along one axis, as GL's rule for points of odd size has it: the
// pixel before the one the centre lies in. The rasteriser snaps the centre to 1/256 of a pixel
// first, a tie rounding towards the window's right and its top edge: up in x, down in y.
long firstPixel(float centre, bool tieUp, int side)
{
    const double scaled = static_cast<double>(centre) * subpixels;
    const auto snapped = static_cast<long>(tieUp ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5));
    return floorDiv(snapped, subpixels) - (side - 1) / 2;
}

unsigned char byte(float v)
{
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void DotLayer::clear(int left, int bottom, int width, int height, int dotSide)
{
    side = std::max(1, dotSide | 1);
    boxLeft = left;
    boxBottom = bottom;
    boxWidth = std::max(width, 0);
    boxHeight = std::max(height, 0);
    pixels.assign(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight), Pixel{});
    usedX0 = boxWidth;
    usedY0 = boxHeight;
    usedX1 = usedY1 = 0;
}

void DotLayer::add(float x, float y, float r, float g, float b, float alpha)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // far off positions are out of the box whatever their pixels
    if (std::fabs(x) > 1e6f || std::fabs(y) > 1e6f)
        return;
    const long firstX = firstPixel(x, true, side) - boxLeft, firstY = firstPixel(y, false, side) - boxBottom;
    const long x0 = std::max(firstX, 0L), y0 = std::max(firstY, 0L);
    const long x1 = std::min(firstX + side, static_cast<long>(boxWidth));
    const long y1 = std::min(firstY + side, static_cast<long>(boxHeight));
    if (x0 >= x1 || y0 >= y1)
        return;
    const float keep = 1.0f - alpha;
    for (long py = y0; py < y1; ++py)
        for (long px = x0; px < x1; ++px) {
            Pixel& p = pixels[static_cast<size_t>(py * boxWidth + px)];
            p.r = alpha * r + keep * p.r;
            p.g = alpha * g + keep * p.g;
            p.b = alpha * b + keep * p.b;
            p.clear *= keep;
        }
    usedX0 = std::min(usedX0, static_cast<int>(x0));
    usedY0 = std::min(usedY0, static_cast<int>(y0));
    usedX1 = std::max(usedX1, static_cast<int>(x1));
    usedY1 = std::max(usedY1, static_cast<int>(y1));
}

DotLayer::Picture DotLayer::picture() const
{
    Picture out;
    if (usedX1 <= usedX0 || usedY1 <= usedY0)
        return out;
    out.left = boxLeft + usedX0;
    out.bottom = boxBottom + usedY0;
    out.width = usedX1 - usedX0;
    out.height = usedY1 - usedY0;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    unsigned char* to = out.rgba.data();
    for (int y = usedY0; y < usedY1; ++y)
        for (int x = usedX0; x < usedX1; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(boxWidth) +
                                    static_cast<size_t>(x)];
            *to++ = byte(p.r);
            *to++ = byte(p.g);
            *to++ = byte(p.b);
            *to++ = byte(1.0f - p.clear);
        }
    return out;
}
